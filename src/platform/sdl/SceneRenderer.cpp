/*
 * Draws a scene through SDL by turning its items into texture copies, queueing them, and copying
 * them to the screen in draw order once the scene is laid out. Pictures split into layers and
 * texts; an upright layer goes out tile by tile, a turned one as a single texture. Upright tiles
 * are queued without a texture, so a frame with tiles still to paint can first walk the queue from
 * the top down and skip those that opaque pixels cover. Queued copies point into the picture and
 * text caches, so both caches are held from before the queue fills until it is empty. Outside a
 * scene the same drawing methods copy at once.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/Sprite.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
constexpr Rgba kDefaultTextColour = 0x333333FF;
// Outlines and letters reach a little past the boxes pieces are judged by.
constexpr float kCullMarginPixels = 4;

// An empty string gives no colour without being parsed; for an outline that means none is drawn,
// whereas a text's fill falls back to a default.
std::optional<Rgba> colourOrNothing(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseColour(text);
}

// Letters stay readable in a mirrored item, so only the side they run to changes: a line running
// right from its anchor must run left from it in the mirror image. Centred text is its own mirror.
TextAlign mirroredAlign(TextAlign align) {
    if (align == TextAlign::Left) return TextAlign::Right;
    if (align == TextAlign::Right) return TextAlign::Left;
    return align;
}

}  // namespace

// Measured clockwise in degrees from straight up, as SDL turns textures. With y down, an upright
// transform has c = 0 and d < 0, giving atan2(0, positive) = 0; when up points to the screen's
// right, c > 0 and d = 0 give 90.
float uprightAngle(const Affine& toScreen) {
    // Where the picture's "up" points on the screen (y down there).
    return std::atan2(toScreen.c, -toScreen.d) * kDegreesPerRadian;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, TextRenderer& text, DiskCache* disk)
    : renderer_(renderer),
      text_(text),
      pictures_(renderer, assets, PictureTextures::kDefaultPixelBound, disk),
      drawList_(assets) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The counts start afresh here, so whatever is drawn after the scene in the same frame adds to the
// scene's own.
void SceneRenderer::drawScene(const Scene& scene, ScreenSize screen) {
    stats_ = {};
    screen_ = screen;
    SDL_SetRenderDrawColor(renderer_, red(kBackground), green(kBackground), blue(kBackground), 255);
    SDL_RenderClear(renderer_);
    const std::vector<DrawItem>& items = drawList_.build(scene, screen);
    // The copies held until the scene is laid out point into the caches:
    // nothing they hold goes before they are drawn.
    pictures_.holdFromNow();
    text_.holdFromNow();
    holding_ = true;
    for (const DrawItem& item : items) drawItem(item);
    holding_ = false;
    flushScene();
    // The queue is empty by now, so no copy still points at an entry, tile or texture that the
    // caches may drop.
    pictures_.letGo();
    text_.letGo();
    stats_.items = items.size();
}

// The one way to the screen for tiles, turned layers and texts, so the order of calls is the order
// of drawing whether or not the copies are queued.
void SceneRenderer::place(const PendingCopy& pending) {
    if (holding_) {
        pending_.push_back(pending);
        return;
    }
    PendingCopy now = pending;
    show(now);
}

// A tile's texture is fetched only here, which paints it if nothing has yet. When there is no
// texture the copy is dropped and not counted.
void SceneRenderer::show(PendingCopy& pending) {
    if (pending.hidden) return;
    if (pending.tile) {
        const std::uint64_t paintedBefore = pictures_.painted();
        pending.copy.texture = pictures_.tile(*pending.entry, *pending.layer, *pending.tile);
        stats_.painted += pictures_.painted() - paintedBefore;
        if (!pending.copy.texture) return;
    }
    copy(pending.copy);
    if (pending.quad) stats_.quads++;
    else stats_.texts++;
}

void SceneRenderer::flushScene() {
    // Only a frame with tiles still to paint looks for what it hides: a
    // hidden copy would change no pixel, a hidden tile is paint not needed.
    const bool toPaint = std::any_of(pending_.begin(), pending_.end(),
                                     [](const PendingCopy& p) { return p.tile && !p.tile->texture; });
    if (toPaint) hideCovered();
    // First in, first out, so later items land on top of earlier ones, although the tiles may have
    // been painted in the opposite order.
    for (PendingCopy& pending : pending_) show(pending);
    pending_.clear();
}

void SceneRenderer::hideCovered() {
    // One byte for each screen pixel, row by row, 1 where an opaque pixel from higher up already
    // shows. It is cleared each time, as everything may have moved.
    covered_.assign(std::size_t(screen_.width) * std::size_t(screen_.height), 0);
    // From the top down: each tile is painted before what lies under it is judged.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        if (!it->tile) continue;  // texts and turned layers show, and hide nothing
        // Rounded outwards, so a tile touching part of a pixel needs that whole pixel covered
        // before it is hidden.
        const SDL_FRect& box = it->copy.box;
        if (covered(int(std::floor(box.x)), int(std::floor(box.y)), int(std::ceil(box.x + box.w)),
                    int(std::ceil(box.y + box.h)))) {
            it->hidden = true;
            continue;
        }
        // Which pixels are opaque is known only once a tile is painted, so it is painted now
        // though its copy waits for its turn. It is marked after its own test, so it cannot hide
        // itself.
        const std::uint64_t paintedBefore = pictures_.painted();
        SDL_Texture* texture = pictures_.tile(*it->entry, *it->layer, *it->tile);
        stats_.painted += pictures_.painted() - paintedBefore;
        // Copied pixel for pixel at full alpha, its opaque pixels are all that shows there.
        if (texture && it->copy.exact && alpha(it->copy.modulation) == 0xFF)
            cover(*it->tile, int(it->copy.box.x), int(it->copy.box.y));
    }
}

bool SceneRenderer::covered(int left, int top, int right, int bottom) const {
    // Only the part on the screen has to be covered: a tile reaching from -100 to 156 is judged by
    // columns 0 to 155.
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, screen_.width), bottom = std::min(bottom, screen_.height);
    // With no pixel to judge nothing is proved hidden, so the copy stays.
    if (right <= left || bottom <= top) return false;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = covered_.data() + std::size_t(y) * std::size_t(screen_.width);
        // One zero byte in the row is a pixel still open, which is enough to keep the tile.
        if (std::memchr(row + left, 0, std::size_t(right - left))) return false;
    }
    return true;
}

// Marks one run for each row of the tile, from its first column up to but not including its
// second, clipped to the screen. With the tile at left = -10, a run of 4 to 50 marks columns 0 to
// 39.
void SceneRenderer::cover(const PictureTextures::Tile& tile, int left, int top) {
    for (std::size_t row = 0; row < tile.opaqueRuns.size(); ++row) {
        const int y = top + int(row);
        if (y < 0 || y >= screen_.height) continue;
        const int begin = std::max(0, left + tile.opaqueRuns[row].first);
        const int end = std::min(screen_.width, left + tile.opaqueRuns[row].second);
        if (end <= begin) continue;
        std::uint8_t* line = covered_.data() + std::size_t(y) * std::size_t(screen_.width);
        std::fill(line + begin, line + end, std::uint8_t(1));
    }
}

void SceneRenderer::drawItem(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Picture) {
        // White at full alpha leaves the texture's colours as they are, so a tint that does not
        // parse draws the picture untinted.
        Rgba tint = parseColour(item.sprite->tint).value_or(0xFFFFFFFF);
        drawPicture(*item.picture, item.toScreen, withAlphaScaled(tint, item.alpha));
        return;
    }
    const Text& text = *item.text;
    TextPlacement where;
    where.anchor = item.toScreen.apply({0, 0});
    where.pixels = text.size * item.toScreen.verticalScale();
    where.angle = uprightAngle(item.toScreen);
    const TextAlign align = textAlignNamed(text.align);
    where.align = mirroredOnScreen(item.toScreen) ? mirroredAlign(align) : align;
    where.tint = withAlphaScaled(0xFFFFFFFF, item.alpha);
    drawText(text.text, parseColour(text.color).value_or(kDefaultTextColour), colourOrNothing(text.outline), where);
}

// Compares the box around the four transformed corners with the screen. For turned bounds that box
// is larger than the shape, so something just off the screen may pass, but nothing visible is
// rejected.
bool SceneRenderer::onScreen(const Rect& bounds, const Affine& toScreen) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Point corner : {Point{bounds.x, bounds.y}, Point{bounds.x + bounds.w, bounds.y},
                         Point{bounds.x, bounds.y + bounds.h}, Point{bounds.x + bounds.w, bounds.y + bounds.h}}) {
        const Point p = toScreen.apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return x1 >= -kCullMarginPixels && y1 >= -kCullMarginPixels && x0 <= float(screen_.width) + kCullMarginPixels &&
           y0 <= float(screen_.height) + kCullMarginPixels;
}

void SceneRenderer::drawLayer(PictureTextures::Entry& entry, PictureTextures::Layer& layer, const Affine& toScreen,
                              Rgba tint) {
    const PictureLayer& shapes = layer.shapes;
    if (!onScreen(shapes.area, toScreen)) return;
    // The picture's x axis goes along (a, b) on the screen and its y axis
    // along (c, d); SDL turns a texture about its middle and may flip it.
    const float across = std::hypot(toScreen.a, toScreen.b), up = std::hypot(toScreen.c, toScreen.d);
    const Rect& area = shapes.area;
    const Point centre = toScreen.apply({area.x + area.w / 2, area.y + area.h / 2});
    const float w = area.w * across, h = area.h * up;
    const float angle = std::atan2(toScreen.b, toScreen.a) * kDegreesPerRadian;
    if (mirroredOnScreen(toScreen) || std::abs(angle) >= 0.01f) {
        drawTurnedLayer(entry, layer, toScreen, tint);
        return;
    }
    // Upright: every tile onto whole pixels, neighbours sharing their edges,
    // and when drawn for this size pixel for pixel, as sharp as it was drawn.
    const bool drawnForSize = std::abs(w - float(shapes.width)) < 1 && std::abs(h - float(shapes.height)) < 1;
    // The layer's corner is rounded once, not each tile's: at 10.4 it becomes 10, and with a scale
    // of 1 the tile at 256 starts at 266, exactly where its neighbour ends.
    const float x0 = drawnForSize ? std::round(centre.x - w / 2) : centre.x - w / 2;
    const float y0 = drawnForSize ? std::round(centre.y - h / 2) : centre.y - h / 2;
    const float kx = drawnForSize ? 1 : w / float(shapes.width), ky = drawnForSize ? 1 : h / float(shapes.height);
    for (PictureTextures::Tile& tile : layer.tiles) {
        // Both edges are rounded from the layer's corner rather than adding a rounded width. At a
        // scale of 1.01 the first tile's right edge and the second's left edge are both 258.56, so
        // both land on 259 with no gap or overlap.
        const long left = std::lround(x0 + float(tile.x) * kx), right = std::lround(x0 + float(tile.x + tile.width) * kx);
        const long top = std::lround(y0 + float(tile.y) * ky), bottom = std::lround(y0 + float(tile.y + tile.height) * ky);
        // A tile squeezed to nothing or wholly off the screen is never queued, so drawing does not
        // ask for it to be painted.
        if (right <= left || bottom <= top || right <= 0 || bottom <= 0 || left >= screen_.width || top >= screen_.height)
            continue;
        PendingCopy pending;
        pending.entry = &entry, pending.layer = &layer, pending.tile = &tile;
        TextureCopy& c = pending.copy;
        c.box = {float(left), float(top), float(right - left), float(bottom - top)};
        // True also for a stretched layer when this tile's rounded box happens to match its own
        // size.
        c.exact = right - left == tile.width && bottom - top == tile.height;
        c.modulation = tint;
        place(pending);
    }
}

void SceneRenderer::drawTurnedLayer(PictureTextures::Entry& entry, PictureTextures::Layer& layer,
                                    const Affine& toScreen, Rgba tint) {
    // Tiles turned one by one would let the background through between
    // them, so a turned layer is one texture, whatever its size.
    TextureCopy c;
    const std::uint64_t paintedBefore = pictures_.painted();
    // Fetched at once, even while copies are queued, so unlike a tile it is painted whether or not
    // something covers it.
    c.texture = pictures_.whole(entry, layer);
    stats_.painted += pictures_.painted() - paintedBefore;
    if (!c.texture) return;
    const Rect& area = layer.shapes.area;
    const float across = std::hypot(toScreen.a, toScreen.b), up = std::hypot(toScreen.c, toScreen.d);
    const Point centre = toScreen.apply({area.x + area.w / 2, area.y + area.h / 2});
    const float w = area.w * across, h = area.h * up;
    c.box = {centre.x - w / 2, centre.y - h / 2, w, h};
    c.angle = std::atan2(toScreen.b, toScreen.a) * kDegreesPerRadian;
    // The angle follows the picture's x axis, so any mirroring left over lies in its y axis, which
    // is the one flipped.
    c.flip = mirroredOnScreen(toScreen) ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    c.modulation = tint;
    place(PendingCopy{c});
}

void SceneRenderer::copy(const TextureCopy& c) {
    // SDL keeps these settings on the texture, and one texture may serve several copies with
    // different tints, so they are set before every copy.
    SDL_SetTextureColorMod(c.texture, red(c.modulation), green(c.modulation), blue(c.modulation));
    SDL_SetTextureAlphaMod(c.texture, alpha(c.modulation));
    const bool upright = c.flip == SDL_FLIP_NONE && std::abs(c.angle) < 0.01f;
    if (c.exact) {
        const SDL_Rect whole{int(c.box.x), int(c.box.y), int(c.box.w), int(c.box.h)};
        SDL_RenderCopy(renderer_, c.texture, nullptr, &whole);
    } else if (upright) {
        SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.box);
    } else {
        SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.box, c.angle, nullptr, c.flip);
    }
    if (copyLog_) copyLog_->push_back(c);
}

void SceneRenderer::drawPicture(const PictureDesc& picture, const Affine& toScreen, Rgba tint) {
    if (alpha(tint) == 0) return;
    const float across = std::hypot(toScreen.a, toScreen.b), up = std::hypot(toScreen.c, toScreen.d);
    // Written as a negated test so that a NaN scale is turned away along with zero, before it
    // reaches the cache's size steps.
    if (!(across > 0) || !(up > 0)) return;
    const std::uint64_t drawnBefore = pictures_.drawn();
    // A mirrored picture's layers are its mirror image, drawn unmirrored:
    // flipped across the axis that leaves them upright.
    PictureFlip flip = PictureFlip::None;
    // With a = -2 and d = -2 the left-right flip makes a = 2 and the layers come out upright; with
    // a = 2 and d = 2 it is the up-down flip that does so. The wrong one would leave them turned
    // by 180 degrees, and so drawn as one turned texture.
    if (mirroredOnScreen(toScreen)) flip = toScreen.a < 0 ? PictureFlip::LeftRight : PictureFlip::UpDown;
    const Affine layersToScreen = flip == PictureFlip::LeftRight ? toScreen * Affine::scaling(-1, 1)
                                  : flip == PictureFlip::UpDown  ? toScreen * Affine::scaling(1, -1)
                                                                 : toScreen;
    PictureTextures::Entry& entry = pictures_.picture(picture, across, up, flip);
    stats_.rasterised += pictures_.drawn() - drawnBefore;
    // Layers and texts share one order, so a text between two layers is covered by the second and
    // not the first.
    for (const PictureRaster::Piece& piece : entry.pieces) {
        if (piece.kind == PictureRaster::Kind::Layer) {
            drawLayer(entry, entry.layers[piece.index], layersToScreen, tint);
            continue;
        }
        // Texts use the picture's own transform, not the flipped one for layers: mirroring moves
        // the anchor and swaps the side, but leaves the letters unflipped.
        const PictureText& text = entry.texts[piece.index];
        TextPlacement where;
        where.anchor = toScreen.apply(text.at);
        where.pixels = text.size * toScreen.verticalScale();
        where.angle = uprightAngle(toScreen);
        where.align = mirroredOnScreen(toScreen) ? mirroredAlign(text.align) : text.align;
        where.tint = tint;
        drawText(text.text, text.colour, text.outline, where);
    }
}

void SceneRenderer::drawText(const std::string& text, Rgba colour, std::optional<Rgba> outline,
                             const TextPlacement& where) {
    // Half a pixel or less is too small to show, and the negated test also stops a NaN size before
    // it picks a size step.
    if (alpha(where.tint) == 0 || !(where.pixels > 0.5f)) return;
    const TextRenderer::Line* line = text_.line(text, textSizeStep(where.pixels), colour, outline);
    if (!line) return;
    // Lines are kept for stepped sizes, and the copy makes up the difference: 30 pixels wanted
    // from a line made at 32 gives 0.9375, so a width of 320 is drawn as 300.
    const float k = where.pixels / float(line->size);
    const float w = float(line->width) * k, h = float(line->height) * k;
    const float turn = where.angle / kDegreesPerRadian;
    const Point right{std::cos(turn), std::sin(turn)};
    // SDL turns the box about its middle, so the anchor is moved half a width along the turned
    // baseline: forwards when the text starts there, backwards when it ends there. Across the
    // baseline the line is centred on the anchor.
    const float shift = where.align == TextAlign::Left ? w / 2 : where.align == TextAlign::Right ? -w / 2 : 0;
    const Point centre = where.anchor + right * shift;
    TextureCopy c;
    c.texture = line->texture;
    c.box = {centre.x - w / 2, centre.y - h / 2, w, h};
    c.angle = where.angle;
    c.modulation = where.tint;
    PendingCopy pending{c};
    pending.quad = false;
    place(pending);
}

void SceneRenderer::endFrame() {
    text_.endFrame();
    pictures_.endFrame();
    // Taken after both caches have ended their frame, so what they let go there is counted too; 4
    // is the bytes in a pixel.
    freed_.add((pictures_.takeReleased() + text_.takeReleased()) * 4);
}

}  // namespace engine
