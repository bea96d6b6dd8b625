/*
 * Hands the pictures' shapes to the page at construction, then draws each frame by sending the
 * draw list item by item, with a picture named rather than sent again. The list of the last frame
 * stays in shown_, and locate and controls answer from it, so before the first drawScene they find
 * nothing.
 */
#include "platform/web/PageRenderer.h"

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

EM_JS(void, page_add_picture, (const char* name, const char* shapes), {
    Module.page.addPicture(UTF8ToString(name), UTF8ToString(shapes));
});
EM_JS(void, page_begin_frame, (int width, int height), { Module.page.beginFrame(width, height); });
EM_JS(void, page_draw_picture,
      (const char* name, const char* tint, float alpha, float a, float b, float c, float d, float tx, float ty), {
    Module.page.drawPicture(UTF8ToString(name), UTF8ToString(tint), alpha, a, b, c, d, tx, ty);
});
EM_JS(void, page_draw_text,
      (const char* text, const char* colour, const char* outline, const char* align, float size, float alpha,
       float a, float b, float c, float d, float tx, float ty), {
    Module.page.drawText(UTF8ToString(text), UTF8ToString(colour), UTF8ToString(outline), UTF8ToString(align),
                         size, alpha, a, b, c, d, tx, ty);
});

}  // namespace

PageRenderer::PageRenderer(const AssetLibrary& assets) : drawList_(assets) {
    for (const auto& [name, picture] : assets.pictures()) page_add_picture(name.c_str(), shapesJson(picture).dump().c_str());
}

void PageRenderer::drawScene(const Scene& scene, ScreenSize screen) {
    page_begin_frame(screen.width, screen.height);
    shown_ = drawList_.build(scene, screen);
    // The list's order is the drawing order, so a later item covers an earlier one; locate relies
    // on this too.
    for (const DrawItem& item : shown_) {
        const Affine& m = item.toScreen;
        if (item.kind == DrawItem::Kind::Picture) {
            page_draw_picture(item.picture->name.c_str(), item.sprite->tint.c_str(), item.alpha, m.a, m.b, m.c, m.d,
                              m.tx, m.ty);
        } else {
            const Text& t = *item.text;
            page_draw_text(t.text.c_str(), t.color.c_str(), t.outline.c_str(), t.align.c_str(), t.size, item.alpha,
                           m.a, m.b, m.c, m.d, m.tx, m.ty);
        }
    }
}

bool PageRenderer::locate(std::string_view nameOrText, Point& centre) const {
    // The topmost match: the last drawn.
    for (auto item = shown_.rbegin(); item != shown_.rend(); ++item) {
        const bool picture = item->kind == DrawItem::Kind::Picture;
        // An item matches by its object's name, by words written in its picture, or by its whole
        // text; it is skipped only when none of them fits.
        if (item->object->name() != nameOrText && !(picture && item->picture->writes(nameOrText)) &&
            !(!picture && item->text->text == nameOrText))
            continue;
        // A text item brings no bounds here, so the point reported for it is where its map puts
        // the local origin.
        const Rect box = picture ? item->picture->bounds : Rect{};
        centre = item->toScreen.apply({box.x + box.w / 2, box.y + box.h / 2});
        return true;
    }
    // Without a match, centre keeps the value the caller gave it.
    return false;
}

std::string PageRenderer::controls() const {
    auto list = nlohmann::json::array();
    for (const DrawItem& item : shown_) {
        const Button* button = item.object->getComponent<Button>();
        // Only the picture of a button that can be pressed counts, so a text item on the same
        // object does not list the control twice.
        if (item.kind != DrawItem::Kind::Picture || !item.userInterface || !button || !button->interactable) continue;
        const Rect& b = item.picture->bounds;
        // The box starts inside out, so the first corner replaces all four values.
        float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
        // All four corners are mapped because the map may turn or flip the picture: one of 100 x
        // 40 turned by a quarter gives an upright box of 40 x 100.
        for (Point corner : {Point{b.x, b.y}, Point{b.x + b.w, b.y}, Point{b.x, b.y + b.h}, Point{b.x + b.w, b.y + b.h}}) {
            const Point p = item.toScreen.apply(corner);
            left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x), bottom = std::max(bottom, p.y);
        }
        list.push_back({{"name", item.object->name()}, {"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}});
    }
    return list.dump();
}

}  // namespace engine
