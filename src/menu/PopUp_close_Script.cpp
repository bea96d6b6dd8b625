#include "menu/PopUp_close_Script.h"

#include "platform/Scene.h"

namespace trainride {

void closePopUpHolding(engine::GameObject& control) {
    engine::Scene& scene = control.scene();
    for (engine::GameObject* o = &control; o; o = o->parent()) {
        if (o->tag() == kPopupTag) {
            scene.destroy(*o);
            return;
        }
    }
    if (engine::GameObject* popup = scene.findWithTag(kPopupTag)) scene.destroy(*popup);
}

void PopUp_close_Script::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

// The same pop-ups also open in scenes without the ride (the hearts and ads
// checks): there the close control only finds nothing to sound with, and a
// tap on it is reported then.
void PopUp_close_Script::onStart() {
    if (engine::GameObject* ride = scene().findByName("BgController"))
        anotherScript.set(ride->getComponent<GameControllerScript>());
}

void PopUp_close_Script::onClickAct() {
    anotherScript->popup_close_se();
    closePopUpHolding(gameObject());
}

void PopUp_close_Script::CallFunction() { anotherScript->popup_close_se(); }

}  // namespace trainride
