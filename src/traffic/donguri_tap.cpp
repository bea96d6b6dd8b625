#include "traffic/donguri_tap.h"

#include "platform/AssetRules.h"
#include "platform/Scene.h"
#include "traffic/Roadside.h"
#include "traffic/TapTarget.h"

namespace trainride {

namespace {

constexpr double kLifeSeconds = 16;
constexpr double kPopSeconds = 0.4;
constexpr int kAcornHeartChance = 4;  // one in this many acorns earns a heart
constexpr engine::Vec3 kHeartBeside{0.5f, 0, 0};

}  // namespace

void donguri_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("heart_get", heart_get);
    b.field("ikkai2", ikkai2);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void donguri_tap::requireAssets(engine::AssetRules& rules) const {
    rules.clip("se", se);
    rules.templ("heart_get", heart_get, "", kSelfRemoving);
    rules.ownerHas("SoundPlayer");
    rules.sceneObjectWith("heart_controller", "heart_controller_Script");
}

// The references are taken as the acorn is made, not on its start step, so
// that a tap in the very moment it appears already finds them.
void donguri_tap::onCreate() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&heartControllerOf(scene()));
}

void donguri_tap::onStart() { startRoutine(jikansa2()); }

// Every tap pops (a second one within the 0.4 seconds sounds again), but
// only the first draws.
void donguri_tap::onClickAct() {
    audioSource->playOnce(se);
    startRoutine(jikansa1());
    drawForHeartOnFirstTap(ikkai2, *this, kAcornHeartChance, heart_get, *anotherScript, kHeartBeside);
}

// Each acorn takes itself away, so that with two acorns lying (at a frame
// rate high enough) a tap pops the one tapped.
engine::Routine donguri_tap::jikansa1() {
    co_await engine::seconds(kPopSeconds);
    scene().destroy(gameObject());
}

engine::Routine donguri_tap::jikansa2() {
    co_await engine::seconds(kLifeSeconds);
    scene().destroy(gameObject());
}

void donguri_tap::CallFunction() { anotherScript->AddHeartTap(); }

}  // namespace trainride
