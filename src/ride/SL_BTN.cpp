/*
 * Connects the shared rising and one-tap behaviour to the controller's sl_henkou. The controller
 * is looked up at start, and each frame step copies its speed before the button rises.
 */
#include "ride/SL_BTN.h"

namespace trainride {

void SL_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    bindTapParts(b, anim, btn_on, speed_densha, "sl_kiteki", sl_kiteki, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction_sl", [this] { CallFunction_sl(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void SL_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void SL_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

// The lambda runs only on the first tap, after the whistle has started and before the tap
// animation is set.
void SL_BTN::onClickAct() { answerFirstTap(btn_on, *audioSource, sl_kiteki, *anim, [this] { anotherScript->sl_henkou(); }); }

void SL_BTN::CallFunction_sl() { anotherScript->sl_henkou(); }
void SL_BTN::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
