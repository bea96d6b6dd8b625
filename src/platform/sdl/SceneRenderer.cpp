#include "platform/sdl/SceneRenderer.h"

#include "platform/Sprite.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
constexpr Rgba kDefaultTextColour = 0x333333FF;
// Outlines and letters reach a little past the boxes pieces are judged by.
constexpr float kCullMarginPixels = 4;

std::optional<Rgba> colourOrNothing(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return parseColour(text);
}

TextAlign mirroredAlign(TextAlign align) {
    if (align == TextAlign::Left) return TextAlign::Right;
    if (align == TextAlign::Right) return TextAlign::Left;
    return align;
}

}  // namespace

float uprightAngle(const Affine& toScreen) {
    // Where the picture's "up" points on the screen (y down there).
    return std::atan2(toScreen.c, -toScreen.d) * kDegreesPerRadian;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, TextRenderer& text)
    : renderer_(renderer), text_(text), pictures_(renderer, assets), drawList_(assets) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::drawScene(const Scene& scene, ScreenSize screen) {
    stats_ = {};
    screen_ = screen;
    SDL_SetRenderDrawColor(renderer_, red(kBackground), green(kBackground), blue(kBackground), 255);
    SDL_RenderClear(renderer_);
    const std::vector<DrawItem>& items = drawList_.build(scene, screen);
    for (const DrawItem& item : items) drawItem(item);
    stats_.items = items.size();
}

void SceneRenderer::drawItem(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Picture) {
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

void SceneRenderer::drawLayer(const PictureTextures::Layer& layer, const Affine& toScreen, Rgba tint) {
    if (!layer.texture || !onScreen(layer.area, toScreen)) return;
    // The picture's x axis goes along (a, b) on the screen and its y axis
    // along (c, d); SDL turns the texture about its middle and may flip it.
    const float across = std::hypot(toScreen.a, toScreen.b), up = std::hypot(toScreen.c, toScreen.d);
    const Rect& area = layer.area;
    const Point centre = toScreen.apply({area.x + area.w / 2, area.y + area.h / 2});
    const float w = area.w * across, h = area.h * up;
    const SDL_FRect box{centre.x - w / 2, centre.y - h / 2, w, h};
    const float angle = std::atan2(toScreen.b, toScreen.a) * kDegreesPerRadian;
    const bool mirrored = mirroredOnScreen(toScreen);
    SDL_SetTextureColorMod(layer.texture, red(tint), green(tint), blue(tint));
    SDL_SetTextureAlphaMod(layer.texture, alpha(tint));
    const bool upright = !mirrored && std::abs(angle) < 0.01f;
    if (upright && std::abs(w - float(layer.width)) < 1 && std::abs(h - float(layer.height)) < 1) {
        // Drawn for this size: pixel for pixel onto whole pixels, as sharp as it was drawn.
        const SDL_Rect exact{int(std::lround(box.x)), int(std::lround(box.y)), layer.width, layer.height};
        SDL_RenderCopy(renderer_, layer.texture, nullptr, &exact);
    } else if (upright)
        SDL_RenderCopyF(renderer_, layer.texture, nullptr, &box);
    else
        SDL_RenderCopyExF(renderer_, layer.texture, nullptr, &box, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    stats_.quads++;
}

void SceneRenderer::drawPicture(const PictureDesc& picture, const Affine& toScreen, Rgba tint) {
    if (alpha(tint) == 0) return;
    const float across = std::hypot(toScreen.a, toScreen.b), up = std::hypot(toScreen.c, toScreen.d);
    if (!(across > 0) || !(up > 0)) return;
    const std::uint64_t drawnBefore = pictures_.drawn();
    const PictureTextures::Entry& entry = pictures_.picture(picture, across, up);
    stats_.rasterised += pictures_.drawn() - drawnBefore;
    for (const PictureRaster::Piece& piece : entry.pieces) {
        if (piece.kind == PictureRaster::Kind::Layer) {
            drawLayer(entry.layers[piece.index], toScreen, tint);
            continue;
        }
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
    if (alpha(where.tint) == 0 || !(where.pixels > 0.5f)) return;
    const TextRenderer::Line* line = text_.line(text, textSizeStep(where.pixels), colour, outline);
    if (!line) return;
    const float k = where.pixels / float(line->size);
    const float w = float(line->width) * k, h = float(line->height) * k;
    const float turn = where.angle / kDegreesPerRadian;
    const Point right{std::cos(turn), std::sin(turn)};
    const float shift = where.align == TextAlign::Left ? w / 2 : where.align == TextAlign::Right ? -w / 2 : 0;
    const Point centre = where.anchor + right * shift;
    const SDL_FRect box{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_SetTextureColorMod(line->texture, red(where.tint), green(where.tint), blue(where.tint));
    SDL_SetTextureAlphaMod(line->texture, alpha(where.tint));
    if (std::abs(where.angle) < 0.01f)
        SDL_RenderCopyF(renderer_, line->texture, nullptr, &box);
    else
        SDL_RenderCopyExF(renderer_, line->texture, nullptr, &box, where.angle, nullptr, SDL_FLIP_NONE);
    stats_.texts++;
}

void SceneRenderer::endFrame() {
    text_.endFrame();
    pictures_.endFrame();
}

}  // namespace engine
