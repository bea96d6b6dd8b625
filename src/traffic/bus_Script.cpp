/*
 * Runs the bus line as a small state machine on tomaru: at 0 a frame step drives the bus, at 2 it
 * lets it stand and scroll with the road. bus_tap sets the 2 from outside, and standAtTheStop
 * returns to 0. The bus is found by its tag on each such step, so one must always be in the scene.
 */
#include "traffic/bus_Script.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

void bus_Script::bind(engine::Binder& b) {
    b.field("car", car);
    b.field("car_variation", car_variation);
    b.field("car_shitei", car_shitei);
    b.field("tomaru", tomaru);
    b.field("ikkai", ikkai);
    b.field("machijikan", machijikan);
    b.field("speed_densha", speed_densha);
    b.field("fb_02_speed", fb_02_speed);
    b.field("fb_02_speed_ac", fb_02_speed_ac);
    b.field("bus", bus);
    b.field("anim", anim);
    b.field("ichi_y_0", ichi_y_0);
    b.field("ichi_z_0", ichi_z_0);
    b.field("ichi_y_1", ichi_y_1);
    b.field("ichi_z_1", ichi_z_1);
    b.field("anotherScript", anotherScript);
    b.operation("GetValue", [this] { GetValue(); });
}

void bus_Script::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    drawBus();
    scene().instantiate(car.at(std::size_t(car_shitei)), engine::Vec3{gameObject().position().x, ichi_y_1, ichi_z_1});
}

void bus_Script::onFrame() {
    GetValue();
    if (tomaru == 0) drive(scene().objectWithTag(busTag_));
    if (tomaru == 2) standAtTheStop(scene().objectWithTag(busTag_));
}

void bus_Script::drive(engine::GameObject& current) {
    // At train speed 2 this is 3.6 - 5 = -1.4 units a second, to the left; at 3 it is +0.4, so the
    // road carries the bus right.
    fb_02_speed_ac = deltaTime() * (fb_02_speed * speed_densha - kOwnSpeed);
    const float x = current.position().x;
    if (x > kLeftEdge) {
        current.translate({fb_02_speed_ac, 0, 0});
    } else if (ikkai == 0) {
        startRoutine(jikansa1());
        // Keeps later frame steps from starting a second wait; jikansa1 clears it once the next
        // bus is in.
        ikkai = 1;
    }
    // Here x is from before this step's move, so a bus that crosses 40 is put back to 39 one step
    // later.
    if (x > kRightEdge) current.setPosition({kHoldX, ichi_y_1, ichi_z_1});
}

// The bus stands on the road, so it moves with the landscape; once it has
// left the screen it drives again.
void bus_Script::standAtTheStop(engine::GameObject& current) {
    bus = scrollWithLandscape(current, speed_densha * fb_02_speed, deltaTime());
    anim.set(&current.component<engine::Animator>());
    anim->speed = 0;
    if (bus > kRightEdge) {
        anim->speed = 1;
        tomaru = 0;
    }
}

void bus_Script::GetValue() { speed_densha = anotherScript->speed_densha; }

engine::Routine bus_Script::jikansa1() {
    machijikan = engine().random().range(kFirstWait, kLastWaitAfter);
    co_await engine::seconds(machijikan);
    // The old bus stays through the wait so that the look-up by tag still finds one.
    destroyFirstWithTag(scene(), kBusTag);
    drawBus();
    scene().instantiate(car.at(std::size_t(car_shitei)), engine::Vec3{kHoldX, ichi_y_0, ichi_z_0});
    ikkai = 0;
}

// The templates must number at least car_variation, or at() throws on a high draw.
void bus_Script::drawBus() { car_shitei = engine().random().range(0, car_variation); }

}  // namespace trainride
