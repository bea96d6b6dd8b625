/*
 * Turns the first tap on the button into a change of background. Frame steps only let the button
 * rise with the train; the tap runs changeBackground, which writes the new index into the ride
 * controller and has it create the mover. The landscape itself is rebuilt later, when the mover
 * calls Bg_henkou2.
 */
#include "ride/BgCange_BTN.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

void BgCange_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("bg_serect", bg_serect);
    b.field("bg_shitei", bg_shitei);
    b.field("bg_variation", bg_variation);
    bindTapParts(b, anim, btn_on, speed_densha, "horn", horn, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
    b.operation("CallFunction_bg", [this] { CallFunction_bg(); });
    b.operation("GetValue2", [this] { GetValue2(); });
    b.operation("SetValue2", [this](int v) { SetValue2(v); });
}

void BgCange_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void BgCange_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

void BgCange_BTN::onClickAct() {
    answerFirstTap(btn_on, *audioSource, horn, *anim, [this] { changeBackground(); });
}

void BgCange_BTN::changeBackground() {
    // Raised before the mover exists; the mover lowers it once it is past x 25.
    anotherScript->tunnel_set = 1;
    bg_serect = anotherScript->bg_kirikae;
    bg_shitei = drawAvoidingRepeat(engine().random(), bg_variation, bg_serect).value;
    // The rebuild takes entry bg_kirikae from each tile list through at(), so the drawn index has
    // to exist in every one of them.
    anotherScript->bg_kirikae = bg_shitei;
    anotherScript->Bg_henkou();
    restoreTrainSize(scene());
}

void BgCange_BTN::GetValue() { bg_serect = anotherScript->bg_kirikae; }
void BgCange_BTN::SetValue(int value) { anotherScript->bg_kirikae = value; }
void BgCange_BTN::CallFunction_bg() { anotherScript->Bg_henkou(); }
void BgCange_BTN::GetValue2() { speed_densha = anotherScript->speed_densha; }
void BgCange_BTN::SetValue2(int value) { anotherScript->tunnel_set = value; }

}  // namespace trainride
