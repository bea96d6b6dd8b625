#include "platform/sdl/SceneRenderer.h"

#include "platform/Sprite.h"
#include "platform/Text.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
constexpr Rgba kDefaultTextColour = 0x333333FF;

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

void SceneRenderer::addTriangles(const PictureMesh& mesh, std::size_t from, std::size_t to, int base) {
    for (std::size_t i = from; i < to; ++i) indices_.push_back(base + mesh.indices[i]);
}

void SceneRenderer::drawPicture(const PictureDesc& picture, const Affine& toScreen, Rgba tint) {
    if (alpha(tint) == 0) return;
    const float pixelsPerUnit = toScreen.meanScale();
    if (!(pixelsPerUnit > 0)) return;
    const PictureMesh& mesh = meshes_.mesh(picture, pixelsPerUnit);
    // The picture's corners go in once per run of triangles: a text between
    // two runs sends what came before it to SDL.
    int base = -1;
    auto run = [&](std::size_t from, std::size_t to) {
        if (from >= to) return;
        if (base < 0) {
            base = int(vertices_.size());
            for (const MeshVertex& v : mesh.vertices) {
                const Point p = toScreen.apply(v.at);
                vertices_.push_back(SDL_Vertex{{p.x, p.y}, sdlColour(multiply(v.colour, tint)), {0, 0}});
            }
        }
        addTriangles(mesh, from, to, base);
    };
    std::size_t done = 0;
    for (const MeshText& text : mesh.texts) {
        run(done, text.indicesBefore);
        done = text.indicesBefore;
        TextPlacement where;
        where.anchor = toScreen.apply(text.at);
        where.pixels = text.size * toScreen.verticalScale();
        where.angle = uprightAngle(toScreen);
        where.align = mirroredOnScreen(toScreen) ? mirroredAlign(text.align) : text.align;
        where.tint = tint;
        drawText(text.text, text.colour, text.outline, where);
        base = -1;
    }
    run(done, mesh.indices.size());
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
