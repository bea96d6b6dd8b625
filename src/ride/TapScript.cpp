#include "ride/TapScript.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

// The drag only counts right of this screen x (pixels), where the lever is.
constexpr float kDragStripLeft = 995;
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
    zahyou_y = gameObject().position().y;
    zahyou_x = engine().pointer().x;
    // In automatic mode the lever neither drives nor moves.
    if (mascon_mode != 1) return;
    clampHandle();
    applyZone();
    followDrag();
}

void TapScript::clampHandle() {
    engine::GameObject& handle = gameObject();
    if (zahyou_y >= kTop) {
        engine::Vec3 p = handle.position();
        handle.setPosition({p.x, kTopInside, p.z});
    }
    if (zahyou_y <= kBottom) {
        engine::Vec3 p = handle.position();
        handle.setPosition({p.x, kBottomInside, p.z});
    }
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
    if (zahyou_x > kDragStripLeft) {
        engine::GameObject& handle = gameObject();
        engine::Vec3 p = handle.position();
        handle.setPosition({p.x, p.y + speed * dy / float(engine().screen().height), p.z});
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
