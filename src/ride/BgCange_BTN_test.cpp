/*
 * Changes the background on each tap, without going through answerFirstTap as BgCange_BTN does.
 * The tap settles on an index, writes it to the ride controller and has a mover created, whose
 * Bg_henkou2 call later rebuilds the landscape.
 */
#include "ride/BgCange_BTN_test.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

void BgCange_BTN_test::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("ForceTest", ForceTest);
    b.field("bg_serect", bg_serect);
    b.field("bg_shitei", bg_shitei);
    b.field("bg_variation", bg_variation);
    bindTapParts(b, anim, btn_on, speed_densha, "horn", horn, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
    b.operation("CallFunction_bg", [this] { CallFunction_bg(); });
    b.operation("GetValue2", [this] { GetValue2(); });
}

void BgCange_BTN_test::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }

// It does not rise: it only keeps its copy of the speed.
void BgCange_BTN_test::onFrame() { GetValue2(); }

void BgCange_BTN_test::onClickAct() {
    // With ForceTest the preset goes on unchanged and no horn sounds. Without it the draw
    // overwrites bg_shitei, so a preset is lost by such a tap.
    if (!ForceTest) {
        audioSource->playOnce(horn);
        bg_serect = anotherScript->bg_kirikae;
        bg_shitei = drawAvoidingRepeat(engine().random(), bg_variation, bg_serect).value;
    }
    // The rebuild reads this when a mover reaches x 0, so two taps before that make both movers
    // build the second tap's background.
    anotherScript->bg_kirikae = bg_shitei;
    anotherScript->Bg_henkou();
    btn_on = 1;
}

void BgCange_BTN_test::GetValue() { bg_serect = anotherScript->bg_kirikae; }
void BgCange_BTN_test::SetValue(int value) { anotherScript->bg_kirikae = value; }
void BgCange_BTN_test::CallFunction_bg() { anotherScript->Bg_henkou(); }
void BgCange_BTN_test::GetValue2() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
