/*
 * Turns page 1 of the how-to into page 2, playing the sound through the ride controller that
 * onStart looks up.
 */
#include "menu/howto_pop01_Script.h"

#include "app/LocalizationController.h"
#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

void howto_pop01_Script::bind(engine::Binder& b) {
    b.field("howto_2_j", howto_2_j);
    b.field("howto_2_e", howto_2_e);
    b.field("canvas", canvas);
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void howto_pop01_Script::onStart() {
    anotherScript.set(&rideControllerOf(scene()));
}

void howto_pop01_Script::onClickAct() {
    anotherScript->popup_open_se();
    // The lines below still use this component's fields, so the object must outlive this call
    // until the tap is handled.
    scene().destroy(gameObject());
    // Looked up at each tap, replacing whatever was bound to the field.
    canvas = &scene().objectNamed("Canvas");
    scene().instantiate(sceneIsJapanese(scene()) ? howto_2_j : howto_2_e, *canvas);
}

void howto_pop01_Script::CallFunction() { anotherScript->popup_open_se(); }

}  // namespace trainride
