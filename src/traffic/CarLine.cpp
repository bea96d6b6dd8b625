#include "traffic/CarLine.h"

#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

CarLine::CarLine(const Line& line)
    : ichi_y_0(line.lanes.farY),
      ichi_z_0(line.lanes.farZ),
      ichi_y_1(line.lanes.nearY),
      ichi_z_1(line.lanes.nearZ),
      line_(line) {}

void CarLine::bind(engine::Binder& b) {
    b.field("car", car);
    b.field("car_variation", car_variation);
    b.field("car_shitei", car_shitei);
    b.field("migi_idou", migi_idou);
    b.field("ikkai", ikkai);
    b.field("machijikan", machijikan);
    b.field("speed_densha", speed_densha);
    b.field("fb_02_speed", fb_02_speed);
    b.field("fb_02_speed_ac", fb_02_speed_ac);
    b.field("fb_02_speed_ac_2", fb_02_speed_ac_2);
    b.field("ichi_y_0", ichi_y_0);
    b.field("ichi_z_0", ichi_z_0);
    b.field("ichi_y_1", ichi_y_1);
    b.field("ichi_z_1", ichi_z_1);
    b.field("anotherScript", anotherScript);
    b.operation("GetValue", [this] { GetValue(); });
}

// The first car drives left in the near lane.
void CarLine::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
    drawCar();
    placeCar(line_.firstX.value_or(gameObject().position().x), ichi_y_1, ichi_z_1);
}

// The displacements come from the speed the previous step copied, so a
// change of the train speed reaches the cars one step later.
void CarLine::onFrame() {
    const float dt = deltaTime();
    fb_02_speed_ac = dt * (speed_densha * fb_02_speed - line_.ownSpeed);
    fb_02_speed_ac_2 = dt * (speed_densha * fb_02_speed + line_.ownSpeed);
    engine::GameObject& current = scene().objectWithTag(carTag_);
    const float x = current.position().x;
    GetValue();
    if (migi_idou == 1) {
        if (x < kRightEdge) {
            current.translate({fb_02_speed_ac_2, 0, 0});
            return;
        }
        if (ikkai == 0) {
            startRoutine(jikansa2());
            ikkai = 1;
        }
    }
    if (migi_idou == 0) {
        if (x > kLeftEdge) {
            current.translate({fb_02_speed_ac, 0, 0});
        } else if (ikkai == 0) {
            startRoutine(jikansa1());
            ikkai = 1;
        }
        if (x > kRightEdge) replace(kComeBackX, ichi_y_1, ichi_z_1, false);
    }
}

void CarLine::GetValue() { speed_densha = anotherScript->speed_densha; }

engine::Routine CarLine::jikansa1() { return turnAround(true); }
engine::Routine CarLine::jikansa2() { return turnAround(false); }

// A left-driving car has passed the left edge: the next one drives right in
// the far lane, mirrored to face its way. Or a right-driving car has reached
// the right edge: the next one drives left in the near lane.
engine::Routine CarLine::turnAround(bool toTheRight) {
    machijikan = 0;
    co_await engine::seconds(machijikan);
    if (toTheRight) {
        replace(kLeftEdge, ichi_y_0, ichi_z_0, true);
    } else {
        replace(kRightEdge, ichi_y_1, ichi_z_1, false);
    }
    migi_idou = toTheRight ? 1 : 0;
    ikkai = 0;
}

void CarLine::drawCar() { car_shitei = engine().random().range(0, car_variation); }

engine::GameObject& CarLine::placeCar(float x, float y, float z) {
    return scene().instantiate(car.at(std::size_t(car_shitei)), engine::Vec3{x, y, z});
}

void CarLine::replace(float x, float y, float z, bool facingRight) {
    destroyFirstWithTag(scene(), line_.tag);
    drawCar();
    engine::GameObject& next = placeCar(x, y, z);
    if (facingRight) {
        const engine::Vec3 s = next.localScale();
        next.setLocalScale({-s.x, s.y, s.z});
    }
}

}  // namespace trainride
