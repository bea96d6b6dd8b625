#pragma once
// The root of the user interface. Its children are laid out in reference
// pixels, origin at the centre, for a reference window of 1280 x 720, and are
// drawn over the world and tapped before it.
//
// In any window the whole reference window fits, scaled by its shorter side
// (relative to the reference): a 4:3 window gets a canvas taller than 720,
// a 21:9 one a canvas wider than 1280. Anchored children (see Anchor.h) keep
// their distance to their edge or corner of the canvas, so every control is
// whole and inside the window at any aspect ratio.
#include "platform/Anchor.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Picture.h"
#include "platform/Vec3.h"

#include <optional>

namespace engine {

class Canvas final : public Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";

    float referenceWidth = 1280;
    float referenceHeight = 720;

    void bind(Binder& b) override {
        b.field("referenceWidth", referenceWidth);
        b.field("referenceHeight", referenceHeight);
        // A binder may have written the reference size, which places the
        // anchored children (before the creation step, laying out does that).
        if (created()) gameObject().forgetPlacement();
    }
    void onCreate() override;

    // Lays the canvas out for the screen: its scale, and the room its anchored children get.
    void fit(ScreenSize screen);
    // Screen pixels to one reference pixel.
    float pixelsPerReference() const { return pixelsPerReference_; }
    // Half the canvas's width and height, in reference pixels.
    float halfWidth() const { return halfWidth_; }
    float halfHeight() const { return halfHeight_; }
    // How far an anchored child moves from where the reference window puts it.
    Vec3 shiftFor(Anchor anchor) const {
        return {float(anchor.x) * (halfWidth_ - referenceWidth / 2),
                float(anchor.y) * (halfHeight_ - referenceHeight / 2), 0};
    }
    // How much an anchored child grows: a backdrop that fills grows to cover the canvas.
    float growthFor(Anchor anchor) const;
    // A world position on the canvas as it would be with the canvas at its
    // reference scale (anchors' shifts left in), and back: heights and
    // distances a control measures in its own picture stay the same in any
    // window.
    Vec3 toReference(Vec3 world) const;
    Vec3 fromReference(Vec3 reference) const;

private:
    float pixelsPerReference_ = 1;
    float halfWidth_ = 640;
    float halfHeight_ = 360;
};

// The canvas an object belongs to, if any. Inline: the controls on a canvas
// ask it in every frame step.
inline Canvas* canvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* canvas = o->canvas()) return canvas;
    return nullptr;
}

// Where an object on the canvas lies on the screen: its tap area (or its
// picture's box, or its text's) in pixels, x from the left and y from the
// bottom as the pointer counts. Nothing for an object that is not on a
// canvas or has nothing to show or tap.
std::optional<Rect> screenRectOf(const GameObject& object, ScreenSize screen);

}  // namespace engine
