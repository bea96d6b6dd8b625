/*
 * Calls Btn_seisei on the ride controller in the first frame this object stands above kFireAboveY,
 * then sets btn_on so later frames do not repeat it.
 */
#include "ride/BTN_seisei.h"

#include "ride/RideLookups.h"

namespace trainride {

void BTN_seisei::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("btn_on", btn_on);
    b.operation("CallFunction_btn_seisei", [this] { CallFunction_btn_seisei(); });
}

void BTN_seisei::onStart() { anotherScript.set(&rideControllerOf(scene())); }

void BTN_seisei::onFrame() {
    if (btn_on > 0 || gameObject().position().y <= kFireAboveY) return;
    anotherScript->Btn_seisei();
    btn_on = 1;
}

// Makes the same call at once, whatever the height, and neither checks nor sets btn_on.
void BTN_seisei::CallFunction_btn_seisei() { anotherScript->Btn_seisei(); }

}  // namespace trainride
