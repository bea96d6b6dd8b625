#include "ride/Linear_BTN.h"

namespace trainride {

void Linear_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    bindTapParts(b, anim, btn_on, speed_densha, "shinkansen_se", shinkansen_se, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction_linear", [this] { CallFunction_linear(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void Linear_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void Linear_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

void Linear_BTN::onClickAct() { answerFirstTap(btn_on, *audioSource, shinkansen_se, *anim, [this] { anotherScript->linear_henkou(); }); }

void Linear_BTN::CallFunction_linear() { anotherScript->linear_henkou(); }
void Linear_BTN::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
