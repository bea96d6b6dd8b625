/*
 * Closes the how-to by tag rather than by a stored reference, so the control needs no link to the
 * page it closes.
 */
#include "menu/howto_close_Script.h"

#include "platform/Scene.h"
#include "ride/RideLookups.h"

namespace trainride {

void howto_close_Script::bind(engine::Binder& b) {
    b.field("anotherScript", anotherScript);
    b.operation("onClickAct", [this] { onClickAct(); });
    b.operation("CallFunction", [this] { CallFunction(); });
}

void howto_close_Script::onStart() {
    // Both operations go through this reference, so it must be set before either runs.
    anotherScript.set(&rideControllerOf(scene()));
}

void howto_close_Script::onClickAct() {
    anotherScript->popup_close_se();
    // When no object carries the tag, only the sound plays.
    if (engine::GameObject* howto = scene().findWithTag("howto")) scene().destroy(*howto);
}

void howto_close_Script::CallFunction() { anotherScript->popup_close_se(); }

}  // namespace trainride
