/*
 * Connects the shared rising and one-tap behaviour to the controller's shinkansen_henkou. The
 * references are filled at start, before frame steps and taps use them.
 */
#include "ride/shinkansen_BTN.h"

namespace trainride {

void shinkansen_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    bindTapParts(b, anim, btn_on, speed_densha, "shinkansen_se", shinkansen_se, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction_shinkansen", [this] { CallFunction_shinkansen(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void shinkansen_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void shinkansen_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

// The switch sits inside the guarded act, so a second tap neither sounds nor switches again.
void shinkansen_BTN::onClickAct() { answerFirstTap(btn_on, *audioSource, shinkansen_se, *anim, [this] { anotherScript->shinkansen_henkou(); }); }

// Bypasses btn_on: each call switches, even after the tap has been used.
void shinkansen_BTN::CallFunction_shinkansen() { anotherScript->shinkansen_henkou(); }
void shinkansen_BTN::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
