/*
 * Keeps one dinosaur walking in rounds. onStart creates it, onFrame moves it until it reaches the
 * left edge and then starts jikansa1, which waits and puts it back at the right edge. From there
 * onFrame walks it again.
 */
#include "traffic/tyrano_Script.h"

#include "platform/AssetRules.h"
#include "platform/Engine.h"
#include "traffic/Roadside.h"

namespace trainride {

namespace {

constexpr float kWalkSpeed = -5;  // units per second, leftwards
constexpr int kLeastWaitSeconds = 100;
constexpr int kDinosaurMostWaitSeconds = 199;

}  // namespace

void tyrano_Script::bind(engine::Binder& b) {
    b.field("tyrano", tyrano);
    b.field("fb_02_speed_ac", fb_02_speed_ac);
    b.field("ikkai", ikkai);
    b.field("machijikan", machijikan);
    b.field("ichi_y_0", ichi_y_0);
    b.field("ichi_z_0", ichi_z_0);
}

void tyrano_Script::requireAssets(engine::AssetRules& rules) const {
    rules.templ("tyrano", tyrano, kDinosaurTag, "tyrano_tap");
}

void tyrano_Script::onStart() {
    scene().instantiate(tyrano, engine::Vec3{gameObject().position().x, ichi_y_0, ichi_z_0});
}

void tyrano_Script::onFrame() {
    fb_02_speed_ac = kWalkSpeed * deltaTime();
    engine::GameObject& dinosaur = scene().objectWithTag(dinosaurTag_);
    if (dinosaur.position().x > kLeftEdge) {
        dinosaur.translate({fb_02_speed_ac, 0, 0});
        // Rearms the wait once the dinosaur is back in its walk. While it stands at the left edge
        // ikkai stays 1, without which every frame step of the pause would start another routine.
        ikkai = 0;
    } else if (ikkai == 0) {
        startRoutine(jikansa1());
        ikkai = 1;
    }
}

engine::Routine tyrano_Script::jikansa1() {
    machijikan = engine().random().range(kLeastWaitSeconds, kDinosaurMostWaitSeconds + 1);
    co_await engine::seconds(machijikan);
    scene().objectWithTag(kDinosaurTag).setPosition({kRightEdge, ichi_y_0, ichi_z_0});
}

}  // namespace trainride
