#include "traffic/kinkyu_tap.h"

#include "platform/AssetRules.h"
#include "traffic/Roadside.h"
#include "traffic/TapTarget.h"

namespace trainride {

namespace {

constexpr int kEmergencyHeartChance = 10;  // one in this many vehicles earns a heart

}  // namespace

void kinkyu_tap::bind(engine::Binder& b) {
    b.field("heart_get", heart_get);
    b.field("ikkai", ikkai);
    b.field("ikkai2", ikkai2);
    b.field("anim", anim);
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("CallFunction", [this] { CallFunction(); });
    b.operation("CallFunction2", [this] { CallFunction2(); });
}

void kinkyu_tap::requireAssets(engine::AssetRules& rules) const {
    rules.templ("heart_get", heart_get, "", kSelfRemoving);
    rules.ownerHas("Animator");
    rules.sceneObjectWith("KinkyuObject", "kinkyu_Script");
    rules.sceneObjectWith("heart_controller", "heart_controller_Script");
}

// The references are taken as the vehicle is made, not on its start step,
// so that a tap in the very moment it appears already finds them.
void kinkyu_tap::onCreate() {
    anim.set(gameObject().getComponent<engine::Animator>());
    anotherScript.set(&scene().objectNamed("KinkyuObject").component<kinkyu_Script>());
    anotherScript2.set(&heartControllerOf(scene()));
}

void kinkyu_tap::onClickAct() {
    if (ikkai == 0) {
        anim->setBool("tap_kinkyu", true);
        SetValue(1);
        CallFunction();
        ikkai = 1;
    }
    drawForHeartOnFirstTap(ikkai2, *this, kEmergencyHeartChance, heart_get, *anotherScript2);
}

void kinkyu_tap::SetValue(int value) { anotherScript->Tap_kinkyu(value); }
void kinkyu_tap::CallFunction() { anotherScript->tap_audio(); }
void kinkyu_tap::CallFunction2() { anotherScript2->AddHeartTap(); }

}  // namespace trainride
