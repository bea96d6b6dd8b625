#include "ride/Item_BTN.h"

namespace trainride {

void Item_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("Bg_serect", Bg_serect);
    b.field("bg_kirikae", bg_kirikae);
    bindTapParts(b, anim, btn_on, speed_densha, "kirakirarinn", kirakirarinn, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("GetValue2", [this] { GetValue2(); });
}

void Item_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void Item_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

void Item_BTN::onClickAct() {
    answerFirstTap(btn_on, *audioSource, kirakirarinn, *anim,
                   [this] { placeForBackground(*anotherScript, Bg_serect, bg_kirikae); });
}

void Item_BTN::GetValue() { Bg_serect = anotherScript->bg_kirikae; }
void Item_BTN::GetValue2() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
