/*
 * Scales the reference layout into the window and converts between world, canvas and screen
 * positions. fit() stores the half sizes that shift and grow anchored children, and puts the scale
 * on the canvas's own object. The conversions read that scale back, so they follow the screen last
 * given to fit(). screenRectOf() takes its own screen size and works from an object's world
 * position and scale.
 */
#include "platform/Canvas.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::onCreate() { fit(engine().screen()); }

void Canvas::fit(ScreenSize screen) {
    // At least one pixel each way, so a window of zero size cannot cause a division by zero.
    const float width = float(std::max(screen.width, 1)), height = float(std::max(screen.height, 1));
    // The smaller ratio makes both sides fit: 1024 x 768 with the default reference gives min(0.8,
    // 1.067) = 0.8, so the half sizes become 640 and 480.
    pixelsPerReference_ = std::min(width / referenceWidth, height / referenceHeight);
    halfWidth_ = width / pixelsPerReference_ / 2;
    halfHeight_ = height / pixelsPerReference_ / 2;
    const float unit = kViewHeight / height * pixelsPerReference_;
    gameObject().setLocalScale({unit, unit, 1});  // the children are placed anew, in the new room too
}

namespace {

// World units per reference pixel now, and in the reference window.
float unitNow(const GameObject& canvas) { return canvas.localScale().y; }
float referenceUnit(const Canvas& canvas) { return kViewHeight / canvas.referenceHeight; }

}  // namespace

Vec3 Canvas::toReference(Vec3 world) const {
    const Vec3 origin = gameObject().position();
    const float k = referenceUnit(*this) / unitNow(gameObject());
    return {origin.x + (world.x - origin.x) * k, origin.y + (world.y - origin.y) * k, world.z};
}

Vec3 Canvas::fromReference(Vec3 reference) const {
    const Vec3 origin = gameObject().position();
    const float k = unitNow(gameObject()) / referenceUnit(*this);
    return {origin.x + (reference.x - origin.x) * k, origin.y + (reference.y - origin.y) * k, reference.z};
}

float Canvas::growthFor(Anchor anchor) const {
    if (!anchor.fill) return 1;
    // The larger ratio, so the child covers both sides: half sizes of 640 and 480 give max(1,
    // 1.333).
    return std::max(2 * halfWidth_ / referenceWidth, 2 * halfHeight_ / referenceHeight);
}

namespace {

// The object's box in its own units, as a tap or a look finds it.
std::optional<Rect> ownBox(const GameObject& object) {
    // A tap size wins over the picture, and the picture over the text; width and height must both
    // be positive to count.
    if (const Button* button = object.getComponent<Button>(); button && button->width > 0 && button->height > 0)
        return Rect{-button->width / 2, -button->height / 2, button->width, button->height};
    if (const Sprite* sprite = object.getComponent<Sprite>(); sprite && sprite->picture && !sprite->picture->bounds.empty())
        return sprite->picture->bounds;
    if (const Text* text = object.getComponent<Text>(); text && !text->text.empty()) {
        const float w = textWidth(text->text, text->size), h = text->size;
        const float left = text->align == "left" ? 0 : text->align == "right" ? -w : -w / 2;
        return Rect{left, -h / 2, w, h};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Rect> screenRectOf(const GameObject& object, ScreenSize screen) {
    if (!canvasOf(object)) return std::nullopt;
    const std::optional<Rect> box = ownBox(object);
    if (!box) return std::nullopt;
    const Vec3 p = object.position(), s = object.worldScale();
    const float sx = std::abs(s.x), sy = std::abs(s.y);
    // A negative x scale mirrors the box, so its right edge becomes the left one: x -10 with w 30
    // then starts at -20.
    const float x0 = s.x < 0 ? -(box->x + box->w) : box->x;
    const float pixelsPerUnit = float(screen.height) / kViewHeight;
    const float left = (p.x + x0 * sx) * pixelsPerUnit + float(screen.width) / 2;
    const float bottom = (p.y + box->y * sy) * pixelsPerUnit + float(screen.height) / 2;
    return Rect{left, bottom, box->w * sx * pixelsPerUnit, box->h * sy * pixelsPerUnit};
}

}  // namespace engine
