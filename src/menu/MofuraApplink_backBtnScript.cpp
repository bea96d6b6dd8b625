#include "menu/MofuraApplink_backBtnScript.h"

#include "app/Audio_Controller.h"
#include "ride/RideLookups.h"

namespace trainride {

void MofuraApplink_backBtnScript::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

// The gate also stands in the title scene when the parents put every link
// behind it; there is no ride there, and the shared close sound serves.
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
    if (anotherScript.component()) anotherScript->popup_close_se();
    else scene().objectNamed("_ScriptFolder").component<Audio_Controller>().popup_close_se();
}

}  // namespace trainride
