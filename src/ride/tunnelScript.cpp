/*
 * Each frame step copies the train speed from the ride controller, scrolls the tunnel by it and
 * acts on the x that comes back: past 15 it clears the controller's tunnel_set, past 20 it
 * destroys the tunnel's object.
 */
#include "ride/tunnelScript.h"

#include "ride/RideLookups.h"

namespace trainride {

void tunnelScript::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("speed_densha", speed_densha);
    b.field("fb01_speed", fb01_speed);
    b.field("fb01speed_ac", fb01speed_ac);
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
}

void tunnelScript::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    GetValue();
}

void tunnelScript::onFrame() {
    GetValue();
    fb01speed_ac = fb01_speed * speed_densha;
    const float x = scrollWithLandscape(gameObject(), fb01speed_ac, deltaTime());
    // Written on every step from here until the tunnel goes, so a 1 set meanwhile is cleared
    // again.
    if (x > kClearX) anotherScript->tunnel_set = 0;
    if (x > kGoneX) scene().destroy(gameObject());
}

void tunnelScript::GetValue() { speed_densha = anotherScript->speed_densha; }
void tunnelScript::SetValue(int value) { anotherScript->tunnel_set = value; }

}  // namespace trainride
