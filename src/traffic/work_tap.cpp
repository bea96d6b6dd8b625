#include "traffic/work_tap.h"

#include "platform/AssetRules.h"
#include "traffic/Roadside.h"
#include "traffic/TapTarget.h"

namespace trainride {

namespace {

constexpr int kWorksHeartChance = 20;  // one in this many vehicles earns a heart

}  // namespace

void work_tap::bind(engine::Binder& b) {
    b.field("heart_get", heart_get);
    b.field("ikkai", ikkai);
    b.field("ikkai2", ikkai2);
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
    b.operation("CallFunction2", [this] { CallFunction2(); });
}

void work_tap::requireAssets(engine::AssetRules& rules) const {
    rules.templ("heart_get", heart_get, "", kSelfRemoving);
    rules.sceneObjectWith("WorkObject", "work_Script");
    rules.sceneObjectWith("heart_controller", "heart_controller_Script");
}

// The references are taken as the vehicle is made, not on its start step,
// so that a tap in the very moment it appears already finds them.
void work_tap::onCreate() {
    anotherScript.set(&scene().objectNamed("WorkObject").component<work_Script>());
    anotherScript2.set(&heartControllerOf(scene()));
}

void work_tap::onClickAct() {
    if (ikkai == 0) {
        CallFunction();
        ikkai = 1;
    }
    drawForHeartOnFirstTap(ikkai2, *this, kWorksHeartChance, heart_get, *anotherScript2);
}

void work_tap::CallFunction() { anotherScript->tap_audio(); }
void work_tap::CallFunction2() { anotherScript2->AddHeartTap(); }

}  // namespace trainride
