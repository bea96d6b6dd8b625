#include "traffic/fg_tap.h"

#include "platform/Scene.h"
#include "traffic/TapTarget.h"

namespace trainride {

namespace {

constexpr std::string_view kFreightTag = "freight";
// A fixed step per frame step, not scaled by the frame time: at 60 frames a
// second the freight train runs 12 units a second, past the train.
constexpr float kStepPerFrame = -0.2f;
constexpr float kGoneBelowX = -46;

constexpr float kHop = 0.3f;
constexpr double kFreightHopSeconds = 0.05;

}  // namespace

void fg_tap::bind(engine::Binder& b) {
    b.field("se", se);
    b.field("audioSource", audioSource);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("GetValue", [this] { GetValue(); });
}

void fg_tap::onStart() {
    audioSource.set(gameObject().getComponent<engine::SoundPlayer>());
    anotherScript.set(&scene().objectWithTag("sp_btn_FG").component<sp_Freight_BTN>());
}

void fg_tap::onFrame() {
    const float x = scene().objectWithTag(kFreightTag).position().x;
    gameObject().translate({kStepPerFrame, 0, 0});
    if (x < kGoneBelowX) {
        SetValue(0);
        scene().destroy(gameObject());
    }
}

// The hop is relative, so a tap while the freight train is already up
// lifts it higher and it comes down step by step.
void fg_tap::onClickAct() {
    audioSource->playOnce(se);
    lift(gameObject(), kHop);
    startRoutine(jikansa());
}

engine::Routine fg_tap::jikansa() {
    co_await engine::seconds(kFreightHopSeconds);
    lift(gameObject(), -kHop);
}

void fg_tap::SetValue(int value) { anotherScript->Ikkai(value); }
int fg_tap::GetValue() const { return anotherScript->Ikkai(); }

}  // namespace trainride
