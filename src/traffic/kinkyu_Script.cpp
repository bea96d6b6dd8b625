#include "traffic/kinkyu_Script.h"

#include "platform/AssetRules.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"
#include "traffic/Roadside.h"

namespace trainride {

namespace {

// Own speeds relative to the road, units per second.
constexpr float kOwnSpeed = 7;
constexpr float kSirenSpeed = 14;
// A vehicle carried off the right edge comes back here: one at -23 would
// count as one that has left on the left.
constexpr float kReentryX = -22;
constexpr int kMostWaitSeconds = 9;

}  // namespace

void kinkyu_Script::bind(engine::Binder& b) {
    b.field("car", car);
    b.field("se0", se0);
    b.field("se1", se1);
    b.field("se2", se2);
    b.field("car_variation", car_variation);
    b.field("car_shitei", car_shitei);
    b.field("tap_kinkyu", tap_kinkyu);
    b.field("migi_idou", migi_idou);
    b.field("ikkai", ikkai);
    b.field("machijikan", machijikan);
    b.field("speed_densha", speed_densha);
    b.field("fb_02_speed", fb_02_speed);
    b.field("fb_02_speed_ac", fb_02_speed_ac);
    b.field("fb_02_speed_ac_2", fb_02_speed_ac_2);
    b.field("fb_02_speed_ac_3", fb_02_speed_ac_3);
    b.field("fb_02_speed_ac_4", fb_02_speed_ac_4);
    b.field("ichi_y_0", ichi_y_0);
    b.field("ichi_z_0", ichi_z_0);
    b.field("ichi_y_1", ichi_y_1);
    b.field("ichi_z_1", ichi_z_1);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("tap_audio", [this] { tap_audio(); });
    b.operation("GetValue", [this] { GetValue(); });
}

// Beyond the game's list rules (how many vehicles, their tag and tap
// target): each has the siren lights' switch, and each its siren.
void kinkyu_Script::requireAssets(engine::AssetRules& rules) const {
    for (const engine::TemplateRef& t : car)
        if (t) rules.animationParameter(*t, "tap_kinkyu", engine::ParameterKind::Bool);
    rules.clip("se0", se0);
    rules.clip("se1", se1);
    rules.clip("se2", se2);
    rules.ownerHas("SoundPlayer");
    rules.sceneObjectWith("BgController", "GameControllerScript");
}

void kinkyu_Script::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&rideControllerOf(scene()));
    drawVehicle();
    placeVehicle(scene(), car, car_shitei, {gameObject().position().x, ichi_y_1, ichi_z_1}, false);
}

// The speeds are those of the train speed the previous step left.
void kinkyu_Script::onFrame() {
    const float dt = deltaTime();
    const float road = fb_02_speed * speed_densha;
    fb_02_speed_ac = (road - kOwnSpeed) * dt;
    fb_02_speed_ac_2 = (road + kOwnSpeed) * dt;
    fb_02_speed_ac_3 = (road - kSirenSpeed) * dt;
    fb_02_speed_ac_4 = (road + kSirenSpeed) * dt;
    engine::GameObject& vehicle = scene().objectWithTag(vehicleTag_);
    const float x = vehicle.position().x;
    GetValue();
    if (migi_idou == 1) driveRight(vehicle, x);
    else if (migi_idou == 0) driveLeft(vehicle, x);
}

void kinkyu_Script::driveRight(engine::GameObject& vehicle, float x) {
    if (x < kRightEdge) {
        vehicle.translate({tap_kinkyu == 1 ? fb_02_speed_ac_4 : fb_02_speed_ac_2, 0, 0});
    } else if (ikkai == 0) {
        startRoutine(jikansa2());
        ikkai = 1;
    }
}

// Above 7 / 1.8 the road carries a left-driving vehicle off to the right;
// it comes back on the left, still in the near lane.
void kinkyu_Script::driveLeft(engine::GameObject& vehicle, float x) {
    if (x > kLeftEdge) {
        vehicle.translate({tap_kinkyu == 1 ? fb_02_speed_ac_3 : fb_02_speed_ac, 0, 0});
    } else if (ikkai == 0) {
        startRoutine(jikansa1());
        ikkai = 1;
    }
    if (x > kRightEdge) {
        scene().destroy(vehicle);
        drawVehicle();
        placeVehicle(scene(), car, car_shitei, {kReentryX, ichi_y_1, ichi_z_1}, false);
    }
}

// A left-driving vehicle has gone: after a pause the next one comes from the
// left in the far lane, facing right.
engine::Routine kinkyu_Script::jikansa1() { return replaceAfterPause({kLeftEdge, ichi_y_0, ichi_z_0}, true, 1); }

// A right-driving one has gone: the next one comes from the right, near.
engine::Routine kinkyu_Script::jikansa2() { return replaceAfterPause({kRightEdge, ichi_y_1, ichi_z_1}, false, 0); }

engine::Routine kinkyu_Script::replaceAfterPause(engine::Vec3 at, bool mirrored, int nextDirection) {
    tap_kinkyu = 0;
    machijikan = engine().random().range(0, kMostWaitSeconds + 1);
    co_await engine::seconds(machijikan);
    destroyFirstWithTag(scene(), kVehicleTag);
    drawVehicle();
    placeVehicle(scene(), car, car_shitei, at, mirrored);
    // A tap on the vehicle standing out of view must not send the next one
    // off at double speed.
    tap_kinkyu = 0;
    migi_idou = nextDirection;
    ikkai = 0;
}

void kinkyu_Script::drawVehicle() { car_shitei = engine().random().range(0, car_variation); }

// Each vehicle has its own siren, by template number.
void kinkyu_Script::tap_audio() {
    const engine::ClipRef* sirens[] = {&se0, &se1, &se2};
    if (car_shitei >= 0 && car_shitei < int(std::size(sirens))) audioSource->playOnce(*sirens[car_shitei]);
}

void kinkyu_Script::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
