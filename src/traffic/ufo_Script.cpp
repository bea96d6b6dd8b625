#include "traffic/ufo_Script.h"

#include "platform/AssetRules.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

namespace {

constexpr double kFirstSeconds = 100;
constexpr double kEverySeconds = 150;
// Each frame's velocity, units per second: x from -20 to 19 (it leans a
// little to the left), y from -5 to 5.
constexpr int kLeastX = -20;
constexpr int kMostX = 19;
constexpr float kMostY = 5;

}  // namespace

void ufo_Script::bind(engine::Binder& b) {
    b.field("UFO", UFO);
    b.field("ikkai", ikkai);
    b.field("machijikan", machijikan);
    b.field("xidou", xidou);
    b.field("yidou_0", yidou_0);
    b.field("ichi_y_1", ichi_y_1);
    b.field("ichi_z_1", ichi_z_1);
    b.operation("SpawnBall", [this] { SpawnBall(); });
}

void ufo_Script::requireAssets(engine::AssetRules& rules) const { rules.templ("UFO", UFO, kUfoTag, "ufo_tap"); }

void ufo_Script::onStart() { invokeRepeating("SpawnBall", kFirstSeconds, kEverySeconds); }

void ufo_Script::onFrame() {
    if (ikkai != 0) return;
    const float dt = deltaTime();
    xidou = dt * float(engine().random().range(kLeastX, kMostX + 1));
    yidou_0 = dt * engine().random().range(-kMostY, kMostY);
    if (engine::GameObject* ufo = firstRemainingWithTag(scene(), kUfoTag)) ufo->translate({xidou, yidou_0, 0});
}

void ufo_Script::SpawnBall() {
    scene().instantiate(UFO, engine::Vec3{gameObject().position().x, ichi_y_1, ichi_z_1});
    startRoutine(jikansa());
    ikkai = 0;
}

// Runs its time out even when a tap has already taken the UFO away.
engine::Routine ufo_Script::jikansa() {
    co_await engine::seconds(machijikan);
    destroyFirstWithTag(scene(), kUfoTag);
    ikkai = 1;
}

}  // namespace trainride
