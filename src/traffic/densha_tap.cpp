/*
 * Drives a train's pop-in and its answer to taps. Both are timed in pairs: one method sets a
 * passing state and starts a routine that ends it, onStart with jikansa0 for the scale, onClickAct
 * with jikansa for the height. onStart also fills the two references that onClickAct goes through.
 */
#include "traffic/densha_tap.h"

#include "ride/RideLookups.h"
#include "traffic/TapTarget.h"

namespace trainride {

namespace {

constexpr float kPopInScale = 0.017f;
constexpr double kPopInSeconds = 0.05;

// The hop: absolute heights, so quick taps always land back on the track.
constexpr float kHopY = -0.3f;
constexpr float kTrackY = -0.8f;
constexpr double kHopSeconds = 0.05;

constexpr int kHeartChance = 20;  // one in this many first taps earns a heart

// Reads x and z afresh on each call, so a train that moves during the hop keeps its place along
// the track.
void setY(engine::GameObject& object, float y) {
    const engine::Vec3 p = object.position();
    object.setPosition({p.x, y, p.z});
}

}  // namespace

void densha_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("heart_get", heart_get);
    b.field("ikkai2", ikkai2);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void densha_tap::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    gameObject().setLocalScale({kPopInScale, kPopInScale, 0});
    startRoutine(jikansa0());
    anotherScript.set(&heartControllerOf(scene()));
}

engine::Routine densha_tap::jikansa0() {
    co_await engine::seconds(kPopInSeconds);
    gameObject().setLocalScale(kNormalTrainScale);
}

void densha_tap::onClickAct() {
    audioSource->playOnce(se);
    setY(gameObject(), kHopY);
    startRoutine(jikansa());
    drawForHeartOnFirstTap(ikkai2, *this, kHeartChance, heart_get, *anotherScript);
}

// Hops may overlap: with taps at 0 and 0.03 seconds, the first routine lands the train at about
// 0.05 and the second sets the same height again at about 0.08.
engine::Routine densha_tap::jikansa() {
    co_await engine::seconds(kHopSeconds);
    setY(gameObject(), kTrackY);
}

void densha_tap::CallFunction() { anotherScript->AddHeartTap(); }

}  // namespace trainride
