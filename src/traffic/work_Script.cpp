/*
 * Runs a line of works vehicles along the road, one after another. The start step places a
 * randomly drawn one at the owner's own x; after that each frame copies the train's speed and
 * pushes the vehicle found by its tag to the right. Once it reaches the right edge, a routine
 * waits, removes it and places a newly drawn one at the left edge. The flag ikkai keeps a second
 * routine from starting meanwhile, and the drawn number car_shitei also chooses the sound of a
 * tap.
 */
#include "traffic/work_Script.h"

#include "platform/AssetRules.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"
#include "traffic/Roadside.h"

namespace trainride {

namespace {

constexpr float kWorksOwnSpeed = 2;  // units per second against the road
constexpr int kWorksMostWaitSeconds = 9;

}  // namespace

void work_Script::bind(engine::Binder& b) {
    b.field("car", car);
    b.field("se0", se0);
    b.field("se1", se1);
    b.field("se2", se2);
    b.field("se3", se3);
    b.field("se4", se4);
    b.field("se5", se5);
    b.field("se6", se6);
    b.field("se7", se7);
    b.field("se8", se8);
    b.field("se9", se9);
    b.field("car_variation", car_variation);
    b.field("car_shitei", car_shitei);
    b.field("ikkai", ikkai);
    b.field("machijikan", machijikan);
    b.field("speed_densha", speed_densha);
    b.field("fb_02_speed", fb_02_speed);
    b.field("fb_02_speed_ac", fb_02_speed_ac);
    b.field("ichi_y_1", ichi_y_1);
    b.field("ichi_z_1", ichi_z_1);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("tap_audio", [this] { tap_audio(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void work_Script::requireAssets(engine::AssetRules& rules) const {
    const engine::ClipRef* sounds[] = {&se0, &se1, &se2, &se3, &se4, &se5, &se6, &se7, &se8, &se9};
    for (int i = 0; i < car_variation && i < int(std::size(sounds)); ++i)
        rules.clip("se" + std::to_string(i), *sounds[i]);
    rules.ownerHas("SoundPlayer");
    rules.sceneObjectWith("BgController", "GameControllerScript");
}

void work_Script::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&rideControllerOf(scene()));
    drawVehicle();
    placeVehicle(scene(), car, car_shitei, {gameObject().position().x, ichi_y_1, ichi_z_1}, false);
}

void work_Script::onFrame() {
    GetValue();
    // At a train speed of 3 this is 1.8 * 3 + 2 = 7.4 units a second; at 0 it is still 2.
    fb_02_speed_ac = deltaTime() * (fb_02_speed * speed_densha + kWorksOwnSpeed);
    engine::GameObject& vehicle = scene().objectWithTag(vehicleTag_);
    if (vehicle.position().x < kRightEdge) {
        vehicle.translate({fb_02_speed_ac, 0, 0});
    } else if (ikkai == 0) {
        startRoutine(jikansa2());
        // The old vehicle stays past the edge during the wait, so without this flag every frame
        // would start another routine.
        ikkai = 1;
    }
}

engine::Routine work_Script::jikansa2() {
    machijikan = engine().random().range(0, kWorksMostWaitSeconds + 1);
    co_await engine::seconds(machijikan);
    // The old vehicle goes before the new one comes, so that the search by tag cannot hit the new
    // one.
    destroyFirstWithTag(scene(), kVehicleTag);
    drawVehicle();
    placeVehicle(scene(), car, car_shitei, {kLeftEdge, ichi_y_1, ichi_z_1}, false);
    ikkai = 0;
}

void work_Script::drawVehicle() { car_shitei = engine().random().range(0, car_variation); }

// Each vehicle has its own sound, by template number.
void work_Script::tap_audio() {
    const engine::ClipRef* sounds[] = {&se0, &se1, &se2, &se3, &se4, &se5, &se6, &se7, &se8, &se9};
    // car_variation is a bound field and may be set above ten; a number that has no sound plays
    // nothing.
    if (car_shitei >= 0 && car_shitei < int(std::size(sounds))) audioSource->playOnce(*sounds[car_shitei]);
}

void work_Script::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
