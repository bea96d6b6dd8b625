/*
 * Runs one called station from its approach to its departure. Each frame step copies speed and
 * mode from the ride controller, steps the gauge by the x kept from the step before, and stores
 * the current x. Then it brakes or stops the train in automatic mode, or waits for the release
 * point in the other, and moves last. The flags ikkai, gage_ikkai, teishi and hassha_ikkai hold
 * the progress, so that later frame steps do not repeat the approach sound, the count, the stop or
 * the departure.
 */
#include "ride/Eki_Script.h"

#include "ride/RideLookups.h"

#include <array>

namespace trainride {

namespace {

// The steps of the count between its start and its end: while the station
// was inside (low, high) in the previous frame step and the count stands at
// `step`, the gauge shows step `step` and the count moves on.
struct GaugeStep {
    float low;
    float high;
    int step;
};

constexpr std::array<GaugeStep, 6> kGaugeSteps{{
    {-60, -50, 1}, {-50, -40, 2}, {-40, -30, 3}, {-30, -20, 4}, {-20, -10, 5}, {-10, -1, 6},
}};
// The count starts just past the starting point and ends near the stop.
constexpr float kCountStartLow = -80;
constexpr float kCountStartHigh = -60;
constexpr float kCountEndLow = -1;
constexpr float kCountEndHigh = 2;

bool inside(float x, float low, float high) { return low < x && x < high; }

}  // namespace

void Eki_Script::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.field("anotherScript3", anotherScript3);
    b.field("speed_densha", speed_densha);
    b.field("bg00_speed", bg00_speed);
    b.field("bg00speed_ac", bg00speed_ac);
    b.field("ekisha_x", ekisha_x);
    b.field("mascon_mode", mascon_mode);
    b.field("teishi", teishi);
    b.field("hassha_ikkai", hassha_ikkai);
    b.field("gage_ikkai", gage_ikkai);
    b.field("door", door);
    b.field("bell", bell);
    b.field("ikkai", ikkai);
    b.field("audioSource", audioSource);
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("GetValue2", [this] { GetValue2(); });
    b.operation("GetValue3", [this] { GetValue3(); });
    b.operation("SetValue", [this](int v) { SetValue(v); });
    b.operation("SetValue3", [this](int v) { SetValue3(v); });
    b.operation("CallFunction_Down_Eki", [this] { CallFunction_Down_Eki(); });
    b.operation("CallFunction_Eki_stop", [this] { CallFunction_Eki_stop(); });
    b.operation("CallFunction_Eki_Start", [this] { CallFunction_Eki_Start(); });
}

void Eki_Script::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    GetValue();
    // Has to be set before GetValue3, which reads through it for its log line.
    anotherScript2.set(&scene().objectWithTag("mascon_btn").component<MasconBtnScript>());
    GetValue3();
    anotherScript3.set(&scene().objectNamed("Ekigage_Object").component<Eki_gage>());
    GetValue3();
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
}

void Eki_Script::onFrame() {
    GetValue();
    GetValue2();
    stepTheGauge();
    const float x = gameObject().position().x;
    ekisha_x = x;
    if (mascon_mode == 0) stopAndDepart(x);
    else if (x > kReleaseX) anotherScript2->Eki_dousa(0);
    move();
}

void Eki_Script::stepTheGauge() {
    if (inside(ekisha_x, kCountStartLow, kCountStartHigh)) {
        if (ikkai == 0) {
            audioSource->play();
            ikkai = 1;
        }
        if (gage_ikkai == 0) {
            // 0 is neither a picture nor the clearing step, so the gauge does nothing until the
            // count reaches 1.
            SetValue(0);
            gage_ikkai = 1;
        }
    }
    // At x -55 with gage_ikkai at 1 the first row sends 1 to the gauge and leaves 2, which the
    // second row takes up once x is above -50. At exactly -50 no row matches and the count waits.
    for (const GaugeStep& s : kGaugeSteps) {
        if (inside(ekisha_x, s.low, s.high) && gage_ikkai == s.step) {
            SetValue(s.step);
            gage_ikkai = s.step + 1;
        }
    }
    // ekisha_x begins at 0, so the first frame step comes through here too: the player is stopped
    // before the approach sound has begun, and gage_ikkai at 0 keeps the gauge out of it.
    if (inside(ekisha_x, kCountEndLow, kCountEndHigh)) {
        audioSource->stop();
        // True only after the whole count, as the last row leaves 6 + 1 = 7. Going back to 0 keeps
        // the clearing step from being sent again.
        if (gage_ikkai == Eki_gage::kCleared) {
            SetValue(Eki_gage::kCleared);
            gage_ikkai = 0;
        }
    }
}

void Eki_Script::stopAndDepart(float x) {
    if (teishi == 0) {
        if (x < kStopX) {
            anotherScript->Speed_Down_Eki();
        } else {
            log("停止中");
            anotherScript->Eki_stop();
            teishi = 1;
            audioSource->playOnce(door);
        }
    }
    // Already true in the frame step of the stop, since teishi has just become 1. The mode button
    // is released at once, while the end of the hold waits in the routine.
    if (teishi == 1 && hassha_ikkai == 0) {
        log("発車指示");
        startRoutine(densha_start());
        anotherScript2->Eki_dousa(0);
        hassha_ikkai = 1;
    }
}

void Eki_Script::move() {
    // At the stop frame the station still moves by the speed copied at the
    // start of the step, so it comes to rest a little beyond the stop.
    bg00speed_ac = speed_densha * bg00_speed;
    if (scrollWithLandscape(gameObject(), bg00speed_ac, deltaTime()) > kGoneX) scene().destroy(gameObject());
}

engine::Routine Eki_Script::densha_start() {
    log("発車する");
    co_await engine::seconds(kDepartureWaitSeconds);
    // With the hold off, the controller in automatic mode adds 0.01 to the speed per frame step
    // again until it reaches zairaisen_SpeedSetting.
    anotherScript->shuppatsu_shinkou = 0;
    audioSource->playOnce(bell);
}

void Eki_Script::GetValue() { speed_densha = anotherScript->speed_densha; }
void Eki_Script::GetValue2() { mascon_mode = anotherScript->mascon_mode; }
void Eki_Script::GetValue3() { log("hoge = " + std::to_string(anotherScript2->Eki_dousa())); }
void Eki_Script::SetValue(int value) { anotherScript3->Ekisha_ichi(value); }
void Eki_Script::SetValue3(int value) { anotherScript2->Eki_dousa(value); }
void Eki_Script::CallFunction_Down_Eki() { anotherScript->Speed_Down_Eki(); }
void Eki_Script::CallFunction_Eki_stop() { anotherScript->Eki_stop(); }
void Eki_Script::CallFunction_Eki_Start() { anotherScript->shuppatsu_shinkou = 0; }

}  // namespace trainride
