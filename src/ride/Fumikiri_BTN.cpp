/*
 * Answers the first tap on a rising button with the clip kankan and a call of placeForBackground.
 * The start step has to come first, as frame steps and taps work through the references it fills.
 */
#include "ride/Fumikiri_BTN.h"

namespace trainride {

void Fumikiri_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("Bg_serect", Bg_serect);
    b.field("bg_kirikae", bg_kirikae);
    bindTapParts(b, anim, btn_on, speed_densha, "kankan", kankan, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("GetValue2", [this] { GetValue2(); });
}

void Fumikiri_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void Fumikiri_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

void Fumikiri_BTN::onClickAct() {
    // The placing goes in as a callback, so that answerFirstTap decides whether it runs; called
    // directly it would run on every tap.
    answerFirstTap(btn_on, *audioSource, kankan, *anim,
                   [this] { placeForBackground(*anotherScript, Bg_serect, bg_kirikae); });
}

void Fumikiri_BTN::GetValue() { Bg_serect = anotherScript->bg_kirikae; }
void Fumikiri_BTN::GetValue2() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
