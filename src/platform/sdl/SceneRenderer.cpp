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

SDL_Color sdlColour(Rgba c) { return {red(c), green(c), blue(c), alpha(c)}; }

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
    : renderer_(renderer), text_(text), meshes_(assets), drawList_(assets) {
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
    flush();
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

void SceneRenderer::blending(bool blend) {
    if (blend != blending_ && !indices_.empty()) flush();
    blending_ = blend;
}

void SceneRenderer::addTriangles(const PictureMesh& mesh, const MeshPiece& piece, const Affine& toScreen, Rgba tint) {
    blending(!(piece.opaque && alpha(tint) == 255));
    const int base = int(vertices_.size()) - int(piece.firstVertex);
    for (std::size_t i = piece.firstVertex; i < piece.firstVertex + piece.vertexCount; ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const Point p = toScreen.apply(v.at);
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, sdlColour(multiply(v.colour, tint)), {0, 0}});
    }
    for (std::size_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i)
        indices_.push_back(base + mesh.indices[i]);
}

void SceneRenderer::addBox(const MeshBox& box, const Affine& toScreen, Rgba tint) {
    const Rgba colour = multiply(box.colour, tint);
    const Rect& a = box.area;
    const Point low = toScreen.apply({a.x, a.y}), high = toScreen.apply({a.x + a.w, a.y + a.h});
    if (std::abs(toScreen.b) < 1e-6f && std::abs(toScreen.c) < 1e-6f) {
        // Upright on the screen: one fill, with the edges where triangles would put them.
        flush();
        const int x0 = int(std::lround(std::min(low.x, high.x))), x1 = int(std::lround(std::max(low.x, high.x)));
        const int y0 = int(std::lround(std::min(low.y, high.y))), y1 = int(std::lround(std::max(low.y, high.y)));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawBlendMode(renderer_, alpha(colour) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, red(colour), green(colour), blue(colour), alpha(colour));
        SDL_RenderFillRect(renderer_, &rect);
        stats_.boxes++;
        return;
    }
    blending(alpha(colour) != 255);
    const int first = int(vertices_.size());
    const SDL_Color c = sdlColour(colour);
    for (Point corner : {Point{a.x, a.y}, Point{a.x + a.w, a.y}, Point{a.x + a.w, a.y + a.h}, Point{a.x, a.y + a.h}}) {
        const Point p = toScreen.apply(corner);
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void SceneRenderer::drawPicture(const PictureDesc& picture, const Affine& toScreen, Rgba tint) {
    if (alpha(tint) == 0) return;
    const float pixelsPerUnit = toScreen.meanScale();
    if (!(pixelsPerUnit > 0)) return;
    const PictureMesh& mesh = meshes_.mesh(picture, pixelsPerUnit);
    for (const MeshPiece& piece : mesh.pieces) {
        if (!onScreen(piece.bounds, toScreen)) continue;
        if (piece.kind == MeshPiece::Kind::Triangles) {
            addTriangles(mesh, piece, toScreen, tint);
        } else if (piece.kind == MeshPiece::Kind::Box) {
            addBox(mesh.boxes[piece.item], toScreen, tint);
        } else {
            const MeshText& text = mesh.texts[piece.item];
            TextPlacement where;
            where.anchor = toScreen.apply(text.at);
            where.pixels = text.size * toScreen.verticalScale();
            where.angle = uprightAngle(toScreen);
            where.align = mirroredOnScreen(toScreen) ? mirroredAlign(text.align) : text.align;
            where.tint = tint;
            drawText(text.text, text.colour, text.outline, where);
        }
    }
}

void SceneRenderer::drawText(const std::string& text, Rgba colour, std::optional<Rgba> outline,
                             const TextPlacement& where) {
    if (alpha(where.tint) == 0 || !(where.pixels > 0.5f)) return;
    const TextRenderer::Line* line = text_.line(text, textSizeStep(where.pixels), colour, outline);
    if (!line) return;
    flush();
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

void SceneRenderer::flush() {
    if (!indices_.empty()) {
        // Opaque triangles need no blending, and a software renderer blends
        // each triangle through a surface of its own: far slower.
        SDL_SetRenderDrawBlendMode(renderer_, blending_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        stats_.triangles += indices_.size() / 3;
        stats_.geometryCalls++;
    }
    vertices_.clear();
    indices_.clear();
}

void SceneRenderer::endFrame() { text_.endFrame(); }

}  // namespace engine
