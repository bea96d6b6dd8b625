#include "traffic/tyrano_tap.h"

#include "platform/AssetRules.h"
#include "platform/Scene.h"
#include "traffic/Roadside.h"
#include "traffic/TapTarget.h"
#include "traffic/tyrano_Script.h"

namespace trainride {

namespace {

// The roar comes as the dinosaur sets out from the right edge.
constexpr float kRoarFrom = 22;
constexpr float kRoarBelow = 23;
constexpr float kWalkDoneBelow = -22;
constexpr double kRoarDelay = 0.05;
// The heart stands by its head: up and to the front (it faces left).
constexpr engine::Vec3 kHeartByTheHead{-2, 2, 0};

}  // namespace

void tyrano_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("se2", se2);
    b.field("heart_get", heart_get);
    b.field("ikkai", ikkai);
    b.field("ikkai2", ikkai2);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void tyrano_tap::requireAssets(engine::AssetRules& rules) const {
    rules.clip("se", se);
    rules.clip("se2", se2);
    rules.templ("heart_get", heart_get, "", kSelfRemoving);
    rules.ownerHas("SoundPlayer");
    rules.sceneObjectWith("heart_controller", "heart_controller_Script");
}

// The references are taken as the dinosaur is made, not on its start step,
// so that a tap in the very moment it appears already finds them.
void tyrano_tap::onCreate() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&heartControllerOf(scene()));
}

void tyrano_tap::onFrame() {
    const float x = scene().objectWithTag(dinosaurTag_).position().x;
    if (x > kRoarFrom && x < kRoarBelow && ikkai == 0) {
        startRoutine(jikansa());
        ikkai = 1;
    }
    if (x < kWalkDoneBelow) ikkai = 0;
}

engine::Routine tyrano_tap::jikansa() {
    co_await engine::seconds(kRoarDelay);
    audioSource->playOnce(se);
}

// The dinosaur lives as long as the ride, so only the ride's first tap pays.
void tyrano_tap::onClickAct() {
    audioSource->playOnce(se2);
    if (ikkai2 > 0) return;
    ikkai2 += 1;
    giveHeart(*this, heart_get, *anotherScript, kHeartByTheHead);
}

void tyrano_tap::CallFunction() { anotherScript->AddHeartTap(); }

}  // namespace trainride
