/*
 * Lets the ride begin from the start station. The first frame step starts a routine that waits as
 * long as a called station does and then clears the hold shuppatsu_shinkou. Meanwhile each frame
 * step copies the ride speed and scrolls the station by it.
 */
#include "ride/Eki_Start_Script.h"

#include "ride/Eki_Script.h"
#include "ride/RideLookups.h"

namespace trainride {

void Eki_Start_Script::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("speed_densha", speed_densha);
    b.field("bg00_speed", bg00_speed);
    b.field("bg00speed_ac", bg00speed_ac);
    b.field("teishi", teishi);
    b.field("hassha_ikkai", hassha_ikkai);
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("CallFunction_Eki_Start", [this] { CallFunction_Eki_Start(); });
}

void Eki_Start_Script::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    GetValue();
}

void Eki_Start_Script::onFrame() {
    GetValue();
    if (hassha_ikkai == 0) {
        teishi = 1;
        startRoutine(densha_start());
        // Without this each frame step would start another routine, and these would go on clearing
        // the hold, even one set for a called station.
        hassha_ikkai = 1;
    }
    bg00speed_ac = bg00_speed * speed_densha;
    if (scrollWithLandscape(gameObject(), bg00speed_ac, deltaTime()) > Eki_Script::kGoneX) scene().destroy(gameObject());
}

engine::Routine Eki_Start_Script::densha_start() {
    co_await engine::seconds(Eki_Script::kDepartureWaitSeconds);
    anotherScript->shuppatsu_shinkou = 0;
}

void Eki_Start_Script::GetValue() { speed_densha = anotherScript->speed_densha; }
void Eki_Start_Script::CallFunction_Eki_Start() { anotherScript->shuppatsu_shinkou = 0; }

}  // namespace trainride
