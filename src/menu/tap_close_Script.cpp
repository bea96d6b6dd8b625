/*
 * Destroys the first object tagged "howto" if there is one, and logs the tap either way.
 */
#include "menu/tap_close_Script.h"

#include "platform/Scene.h"

namespace trainride {

void tap_close_Script::bind(engine::Binder& b) { b.operation("onClickAct", [this] { onClickAct(); }); }

void tap_close_Script::onClickAct() {
    if (engine::GameObject* howto = scene().findWithTag("howto")) scene().destroy(*howto);
    log("タッチされたにゃー");
}

}  // namespace trainride
