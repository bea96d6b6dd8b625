#include "traffic/car_tap.h"

#include "traffic/TapTarget.h"

namespace trainride {

void car_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("heart_get", heart_get);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.field("ikkai2", ikkai2);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

// Taken as soon as the car is made rather than on its start: a tap may come
// between the frame a car arrives in and its first frame step.
void car_tap::onCreate() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&heartControllerOf(scene()));
}

// The hop is relative while the car drives on, so two quick taps lift it
// twice as high and it comes down in two steps to where it drives.
void car_tap::onClickAct() {
    audioSource->playOnce(se);
    lift(gameObject(), kHop);
    startRoutine(jikansa());
    drawForHeartOnFirstTap(ikkai2, *this, kHeartChance, heart_get, *anotherScript);
}

engine::Routine car_tap::jikansa() {
    co_await engine::seconds(kHopSeconds);
    lift(gameObject(), -kHop);
}

void car_tap::CallFunction() { anotherScript->AddHeartTap(); }

}  // namespace trainride
