/*
 * Ties the tunnel button to the shared tap and rise helpers. onStart must come first, since it
 * fills the references that both the frame step and the tap dereference.
 */
#include "ride/tunnel_BTN.h"

#include "ride/RideLookups.h"

namespace trainride {

void tunnel_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("Bg_serect", Bg_serect);
    b.field("bg_kirikae", bg_kirikae);
    bindTapParts(b, anim, btn_on, speed_densha, "kirakirarinn", kirakirarinn, audioSource);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("GetValue2", [this] { GetValue2(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
}

void tunnel_BTN::onStart() { findRideAndOwnParts(anotherScript, anim, audioSource); }
void tunnel_BTN::onFrame() { riseWithTheTrain(*anotherScript, speed_densha); }

void tunnel_BTN::onClickAct() {
    // The lambda holds what the first tap alone may do; btn_on goes along as the mark of a tap
    // already answered.
    answerFirstTap(btn_on, *audioSource, kirakirarinn, *anim, [this] {
        placeForBackground(*anotherScript, Bg_serect, bg_kirikae);
        restoreTrainSize(scene());
        anotherScript->tunnel_set = 1;
    });
}

// Copies the background choice, unlike the GetValue of zairaisen_BTN, which copies the train
// speed; GetValue2 does that here.
void tunnel_BTN::GetValue() { Bg_serect = anotherScript->bg_kirikae; }
void tunnel_BTN::GetValue2() { speed_densha = anotherScript->speed_densha; }
void tunnel_BTN::SetValue(int value) { anotherScript->tunnel_set = value; }

}  // namespace trainride
