#include "hearts/sp_big_BTN.h"

#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

// The train's scale at each size step.
constexpr float kNormalScale = kNormalTrainScale.x;
constexpr float kLargerScale = 0.03f;
constexpr float kLargestScale = 0.04f;

// The train on the track; while a change of train type is under way, the new
// one rather than the one on its way out.
void scaleTrain(const engine::Scene& scene, float scale) {
    engine::GameObject* train = firstRemainingWithTag(scene, "densha_0");
    if (!train) throw engine::MissingObject("there is no train on the track to grow");
    train->setLocalScale({scale, scale, 0});
}

}  // namespace

void sp_big_BTN::bind(engine::Binder& b) {
    bindShared(b);
    b.field("boin", boin);
    b.field("anotherScript2", anotherScript2);
    b.field("tunnel_set", tunnel_set);
    b.field("btn_on", btn_on);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
    b.operation("GetValue3", [this] { GetValue3(); });
    b.operation("GetValue4", [this] { GetValue4(); });
    b.operation("SetValue2", [this](int value) { SetValue2(value); });
}

void sp_big_BTN::onStart() {
    findHeartController();
    anotherScript2.set(&rideControllerOf(scene()));
    takeOwnParts();
    beginSpecial();
}

// A tunnel on its way puts the step back to the start in every frame, so
// the first tap after it grows the train from its normal size.
void sp_big_BTN::onFrame() {
    GetValue3();
    if (tunnel_set == 1) SetValue2(0);
}

void sp_big_BTN::onClickAct() {
    GetValue3();
    GetValue4();
    if (tunnel_set != 0) {
        audioSource->playOnce(pui);
        SetValue2(0);
        return;
    }
    switch (btn_on) {
        case 2: grow(kirakira, kNormalScale, 0); break;
        case 1: grow(boin, kLargestScale, 2); break;
        case 0: grow(boin, kLargerScale, 1); break;
        default: break;
    }
}

void sp_big_BTN::grow(const engine::ClipRef& sound, float scale, int step) {
    audioSource->playOnce(sound);
    scaleTrain(scene(), scale);
    btn_on = step;
    showUsed();
    SetValue2(step);
}

// The train shrinks back, but the step stays: the next big-train special
// goes on from where this one ended.
void sp_big_BTN::whenTimeIsUp() { restoreTrainSize(scene()); }

void sp_big_BTN::GetValue3() { tunnel_set = anotherScript2->tunnel_set; }
void sp_big_BTN::GetValue4() { btn_on = anotherScript2->big_reset; }
void sp_big_BTN::SetValue2(int value) { anotherScript2->big_reset = value; }

}  // namespace trainride
