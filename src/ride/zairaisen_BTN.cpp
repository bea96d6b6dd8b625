/*
 * Passes the button's start, frame step and tap to the shared helpers; the first tap calls the
 * controller's zairaisen_henkou.
 */
#include "ride/zairaisen_BTN.h"

namespace trainride {

void zairaisen_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    bindTapParts(b, anim, btn_on, speed_densha, "kirakirarinn", kirakirarinn, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction_zairaisen", [this] { CallFunction_zairaisen(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void zairaisen_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void zairaisen_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

void zairaisen_BTN::onClickAct() { answerFirstTap(btn_on, *audioSource, kirakirarinn, *anim, [this] { anotherScript->zairaisen_henkou(); }); }

// Goes straight to the controller, so each call of this operation switches again, with no sound
// and without reading or setting btn_on.
void zairaisen_BTN::CallFunction_zairaisen() { anotherScript->zairaisen_henkou(); }
void zairaisen_BTN::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
