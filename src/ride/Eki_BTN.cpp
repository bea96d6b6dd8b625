/*
 * Calls a station on the first tap and removes the tapped button a little later. While btn_on is 0
 * the frame step copies the ride speed and rises by it; above 0 it adds up time instead and ends
 * by destroying the button.
 */
#include "ride/Eki_BTN.h"

#include "platform/Numbers.h"
#include "ride/RideLookups.h"

namespace trainride {

void Eki_BTN::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.field("canvas", canvas);
    b.field("anim", anim);
    b.field("btn_on", btn_on);
    b.field("speed_densha", speed_densha);
    b.field("Ekisha", Ekisha);
    b.field("Ekigage", Ekigage);
    b.field("pinpon", pinpon);
    b.field("audioSource", audioSource);
    b.state("tappedFor", [this] { return engine::formatFloat(tappedFor_); });
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue2", [this](int v) { SetValue2(v); });
    b.operation("GetValue2", [this] { GetValue2(); });
}

void Eki_BTN::onStart() {
    findRideAndOwnParts(anotherScript, anim, audioSource);
    // The tagged object has to be in the scene when this button starts, as callStation works
    // through this reference.
    anotherScript2.set(&scene().objectWithTag("mascon_btn").component<MasconBtnScript>());
}

void Eki_BTN::onFrame() {
    GetValue();
    if (btn_on > 0) stayThenGo();
    else riseBy(speed_densha);
}

void Eki_BTN::stayThenGo() {
    // The limit itself does not count as passed: at 0.25 seconds a step the fourth step makes
    // exactly 1, and the button goes in the fifth.
    tappedFor_ += deltaTime();
    if (tappedFor_ > kTappedStaySeconds) scene().destroy(gameObject());
}

void Eki_BTN::onClickAct() { answerFirstTap(btn_on, *audioSource, pinpon, *anim, [this] { callStation(); }); }

void Eki_BTN::callStation() {
    // Mode changes wait until the station sequence lets go.
    anotherScript2->Eki_dousa(1);
    scene().instantiate(Ekisha, kStationStart);
    canvas = &scene().objectNamed("Canvas");
    scene().instantiate(Ekigage, *canvas);
}

void Eki_BTN::GetValue() { speed_densha = anotherScript->speed_densha; }
void Eki_BTN::SetValue2(int value) { anotherScript2->Eki_dousa(value); }
void Eki_BTN::GetValue2() {}

}  // namespace trainride
