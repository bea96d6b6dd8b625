/*
 * Scrolls its object at a fixed multiple of the train speed and destroys it beyond kGoneX.
 */
#include "ride/itemscript.h"

#include "ride/RideLookups.h"

namespace trainride {

void itemscript::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("speed_densha", speed_densha);
    b.field("fb01_speed", fb01_speed);
    b.field("fb01speed_ac", fb01speed_ac);
    b.operation("GetValue", [this] { GetValue(); });
}

void itemscript::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    GetValue();
}

void itemscript::onFrame() {
    GetValue();
    // The speed has just been refreshed, so the product follows the controller within the same
    // step: speed 3 gives 1.6 * 3 = 4.8.
    fb01speed_ac = fb01_speed * speed_densha;
    if (scrollWithLandscape(gameObject(), fb01speed_ac, deltaTime()) > kGoneX) scene().destroy(gameObject());
}

void itemscript::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
