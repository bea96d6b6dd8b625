/*
 * Uses the shared rising and one-tap behaviour with a sound of its own and no effect on the
 * controller, which it only reads for the speed.
 */
#include "ride/keiteki_BTN.h"

namespace trainride {

void keiteki_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    bindTapParts(b, anim, btn_on, speed_densha, "horn", horn, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue2", [this] { GetValue2(); });
}

void keiteki_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void keiteki_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

// The empty act leaves just the horn, the tap animation and the flag.
void keiteki_BTN::onClickAct() { answerFirstTap(btn_on, *audioSource, horn, *anim, [] {}); }

void keiteki_BTN::GetValue2() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
