#include "menu/MofuraApplink_backBtnScript.h"

#include "app/Audio_Controller.h"
#include "ride/RideLookups.h"

namespace trainride {

void MofuraApplink_backBtnScript::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

// The gate also stands in the title, consent and agreement scenes when the
// parents put every link behind it; there is no ride there, and the shared
// close sound serves where the scene has one.
void MofuraApplink_backBtnScript::onStart() {
    if (engine::GameObject* ride = scene().findByName("BgController"))
        anotherScript.set(ride->getComponent<GameControllerScript>());
}

void MofuraApplink_backBtnScript::onClickAct() {
    CallFunction();
    destroyFirstWithTag(scene(), "countdown");
    destroyFirstWithTag(scene(), "mofura_gate");
    destroyFirstWithTag(scene(), "oyagate");
}

void MofuraApplink_backBtnScript::CallFunction() {
    if (anotherScript.component()) {
        anotherScript->popup_close_se();
    } else if (engine::GameObject* folder = scene().findByName("_ScriptFolder")) {
        if (auto* sounds = folder->getComponent<Audio_Controller>()) sounds->popup_close_se();
    }
}

}  // namespace trainride
