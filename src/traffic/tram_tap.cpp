/*
 * Moves a tram against the road and makes it hop when tapped. Each frame step takes the tram's x,
 * then the train's speed through GetValue, and migi_idou picks which own speed drive subtracts
 * from the road's. The tap path touches only the height, so a hop does not disturb the drive.
 */
#include "traffic/tram_tap.h"

#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

constexpr std::string_view kTramTag = "tram";
// Where the tram turns from one speed to the other.
constexpr float kSlowFrom = 2;
// Between 2 and 5 the current direction holds, so the tram does not flip back and forth at a
// single line.
constexpr float kFastFrom = 5;

constexpr float kTramHopY = -2.35f;
constexpr float kRailY = -2.65f;
constexpr double kTramHopSeconds = 0.05;

void setTramY(engine::GameObject& object, float y) {
    const engine::Vec3 p = object.position();
    object.setPosition({p.x, y, p.z});
}

}  // namespace

void tram_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("migi_idou", migi_idou);
    b.field("speed_1", speed_1);
    b.field("speed_2", speed_2);
    b.field("fb_02_speed", fb_02_speed);
    b.field("fb_02_speed_ac", fb_02_speed_ac);
    b.field("speed_densha", speed_densha);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("GetValue", [this] { GetValue(); });
}

void tram_tap::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&rideControllerOf(scene()));
}

// On the turn the tram stands for one frame step.
void tram_tap::onFrame() {
    const float x = scene().objectWithTag(kTramTag).position().x;
    GetValue();
    if (migi_idou == 1) {
        if (x < kFastFrom) {
            drive(speed_2);
        } else {
            migi_idou = 0;
        }
    } else if (migi_idou == 0) {
        if (x > kSlowFrom) {
            drive(speed_1);
        } else {
            migi_idou = 1;
        }
    }
}

// A positive result moves the tram right. At a train speed of 3.5 the road gives 1.8 * 3.5 = 6.3,
// so speed_1 yields -0.4 units a second and speed_2 yields +0.3.
void tram_tap::drive(float ownSpeed) {
    fb_02_speed_ac = (fb_02_speed * speed_densha - ownSpeed) * deltaTime();
    gameObject().translate({fb_02_speed_ac, 0, 0});
}

void tram_tap::onClickAct() {
    audioSource->playOnce(se);
    setTramY(gameObject(), kTramHopY);
    startRoutine(jikansa());
}

// Sets a fixed height instead of undoing a step, so overlapping hops still end on the rail.
engine::Routine tram_tap::jikansa() {
    co_await engine::seconds(kTramHopSeconds);
    setTramY(gameObject(), kRailY);
}

void tram_tap::GetValue() { speed_densha = anotherScript->speed_densha; }

}  // namespace trainride
