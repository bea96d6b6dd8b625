/*
 * Carries the mover across the screen at the ride controller's speed. Each frame step tests the x
 * left by the step before, has the controller rebuild the landscape once, then copies the speed
 * and moves. The x that comes back from the move decides when tunnel_set is cleared and when the
 * object is destroyed.
 */
#include "ride/BgCangeScript.h"

#include "ride/RideLookups.h"

namespace trainride {

void BgCangeScript::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("speed_densha", speed_densha);
    b.field("fb01_speed", fb01_speed);
    b.field("fb01speed_ac", fb01speed_ac);
    b.field("jikkou", jikkou);
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("CallFunction_bg2", [this] { CallFunction_bg2(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
}

void BgCangeScript::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    GetValue();
}

void BgCangeScript::onFrame() {
    // Tested before this step's move: the exchange happens once, even if the
    // train stops right there.
    if (gameObject().position().x >= kExchangeX && jikkou == 0) {
        anotherScript->Bg_henkou2();
        jikkou = 1;
    }
    GetValue();
    // With the default 1.6 and a ride speed of 3 this gives 4.8; at ride speed 0 it gives 0.
    fb01speed_ac = fb01_speed * speed_densha;
    const float x = scrollWithLandscape(gameObject(), fb01speed_ac, deltaTime());
    if (x > kClearX) anotherScript->tunnel_set = 0;
    if (x > kGoneX) scene().destroy(gameObject());
}

void BgCangeScript::GetValue() { speed_densha = anotherScript->speed_densha; }
void BgCangeScript::CallFunction_bg2() { anotherScript->Bg_henkou2(); }
void BgCangeScript::SetValue(int value) { anotherScript->tunnel_set = value; }

}  // namespace trainride
