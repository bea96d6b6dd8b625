#include "ride/TapScript.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

// The drag only counts right of this line, this many reference pixels left
// of the lever panel's middle (995 px in the reference 1280 x 720 window).
constexpr float kDragStripReach = 165;
// The handle is kept inside the lever's travel; a handle pulled beyond is
// put back just inside, in the next frame step.
constexpr float kTop = 2;
constexpr float kTopInside = 1.99999f;
constexpr float kBottom = -1;
constexpr float kBottomInside = -0.9999f;

}  // namespace

void TapScript::bind(engine::Binder& b) {
    b.field("zahyou_y", zahyou_y);
    b.field("zahyou_x", zahyou_x);
    b.field("speed", speed);
    b.field("preMousePos", preMousePos);
    b.field("anotherScript", anotherScript);
    b.field("mascon_mode", mascon_mode);
    b.operation("GetValue2", [this] { GetValue2(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
    b.operation("CallFunction_Down_2", [this] { CallFunction_Down_2(); });
    b.operation("CallFunction_Down_1", [this] { CallFunction_Down_1(); });
    b.operation("CallFunction_Up_1", [this] { CallFunction_Up_1(); });
    b.operation("CallFunction_Up_2", [this] { CallFunction_Up_2(); });
    b.operation("CallFunction_Up_3", [this] { CallFunction_Up_3(); });
}

void TapScript::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    mascon_mode = anotherScript->mascon_mode;
}

void TapScript::onFrame() {
    mascon_mode = anotherScript->mascon_mode;
    zahyou_y = referencePosition().y;
    zahyou_x = engine().pointer().x;
    // In automatic mode the lever neither drives nor moves.
    if (mascon_mode != 1) return;
    clampHandle();
    applyZone();
    followDrag();
}

engine::Vec3 TapScript::referencePosition() const {
    const engine::Canvas* canvas = engine::canvasOf(gameObject());
    return canvas ? canvas->toReference(gameObject().position()) : gameObject().position();
}

void TapScript::placeAtReference(engine::Vec3 reference) {
    const engine::Canvas* canvas = engine::canvasOf(gameObject());
    gameObject().setPosition(canvas ? canvas->fromReference(reference) : reference);
}

void TapScript::clampHandle() {
    if (zahyou_y >= kTop) {
        engine::Vec3 p = referencePosition();
        placeAtReference({p.x, kTopInside, p.z});
    }
    if (zahyou_y <= kBottom) {
        engine::Vec3 p = referencePosition();
        placeAtReference({p.x, kBottomInside, p.z});
    }
}

float TapScript::dragStripLeft() const {
    const engine::ScreenSize screen = engine().screen();
    const engine::Canvas* canvas = engine::canvasOf(gameObject());
    const engine::GameObject* panel = gameObject().parent();
    if (!canvas || !panel) return 0;
    const float pixelsPerUnit = float(screen.height) / engine::kViewHeight;
    const float panelMiddle = panel->position().x * pixelsPerUnit + float(screen.width) / 2;
    return panelMiddle - kDragStripReach * canvas->pixelsPerReference();
}

// Tested on the height read at the start of the step, so a step that clamps
// lies in no zone. The limits are open: a height exactly on one is in none.
void TapScript::applyZone() {
    const float y = zahyou_y;
    if (1.5f < y && y < 2.0f) anotherScript->Speed_Down_2();
    if (1.0f < y && y < 1.5f) anotherScript->Speed_Down_1();
    if (0.2f < y && y < 0.8f) anotherScript->Speed_Up_1();
    if (-0.4f < y && y < 0.2f) anotherScript->Speed_Up_2();
    if (-1.0f < y && y < -0.4f) anotherScript->Speed_Up_3();
}

void TapScript::followDrag() {
    const engine::Pointer& pointer = engine().pointer();
    if (pointer.wentDown) preMousePos = {pointer.x, pointer.y, 0};
    if (!pointer.held) return;
    const float dy = pointer.y - preMousePos.y;
    preMousePos = {pointer.x, pointer.y, 0};
    if (zahyou_x > dragStripLeft()) {
        // As far as the pointer went, on the screen, at any size.
        const engine::Canvas* canvas = engine::canvasOf(gameObject());
        const float pixels = canvas ? canvas->pixelsPerReference() * canvas->referenceHeight
                                    : float(engine().screen().height);
        engine::Vec3 p = referencePosition();
        placeAtReference({p.x, p.y + speed * dy / pixels, p.z});
    }
}

void TapScript::GetValue2() { mascon_mode = anotherScript->mascon_mode; }
void TapScript::SetValue(int value) { anotherScript->speed_densha = float(value); }
void TapScript::CallFunction_Down_2() { anotherScript->Speed_Down_2(); }
void TapScript::CallFunction_Down_1() { anotherScript->Speed_Down_1(); }
void TapScript::CallFunction_Up_1() { anotherScript->Speed_Up_1(); }
void TapScript::CallFunction_Up_2() { anotherScript->Speed_Up_2(); }
void TapScript::CallFunction_Up_3() { anotherScript->Speed_Up_3(); }

}  // namespace trainride
