/*
 * Takes the notice off the screen by deactivating its object, which stays in the scene
 * undestroyed.
 */
#include "menu/ChuuiScript.h"

namespace trainride {

void ChuuiScript::bind(engine::Binder& b) { b.operation("onClickAct", [this] { onClickAct(); }); }

void ChuuiScript::onClickAct() {
    gameObject().setActive(false);
    log("chuuiおされたにゃー");
}

}  // namespace trainride
