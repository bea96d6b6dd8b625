#include "traffic/ufo_tap.h"

#include "platform/AssetRules.h"
#include "platform/Scene.h"
#include "traffic/Roadside.h"
#include "traffic/TapTarget.h"

namespace trainride {

void ufo_tap::bind(engine::Binder& b) {
    b.field("UFO_bakuha", UFO_bakuha);
    b.field("heart_get", heart_get);
    b.field("anotherScript", anotherScript);
    b.field("anotherScript2", anotherScript2);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

// The explosion and the heart are never taken away by anyone else.
void ufo_tap::requireAssets(engine::AssetRules& rules) const {
    rules.templ("UFO_bakuha", UFO_bakuha, "", kSelfRemoving);
    rules.templ("heart_get", heart_get, "", kSelfRemoving);
    rules.sceneObjectWith("UFOObject", "ufo_Script");
    rules.sceneObjectWith("heart_controller", "heart_controller_Script");
}

// The references are taken as the UFO is made, not on its start step,
// so that a tap in the very moment it appears already finds them.
void ufo_tap::onCreate() {
    anotherScript.set(&scene().objectNamed("UFOObject").component<ufo_Script>());
    anotherScript2.set(&heartControllerOf(scene()));
}

// A UFO blows up once: a second tap before it has gone (both between the
// same two frames) finds it already on its way out and earns nothing more.
void ufo_tap::onClickAct() {
    if (gameObject().destroyPending()) return;
    scene().instantiate(UFO_bakuha, gameObject().position());
    scene().destroy(gameObject());
    SetValue(1);
    giveHeart(*this, heart_get, *anotherScript2, engine::Vec3{});
}

void ufo_tap::SetValue(int value) { anotherScript->Ikkai(value); }
void ufo_tap::GetValue() {}
void ufo_tap::CallFunction() { anotherScript2->AddHeartTap(); }

}  // namespace trainride
