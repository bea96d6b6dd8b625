/*
 * Starts the shared change to TitleScene on a tap, without reading or writing the launch state.
 */
#include "app/UnderstandBtnScript.h"

namespace trainride {

void UnderstandBtnScript::bind(engine::Binder& b) {
    bindSceneChangeFields(b, LoadPanel, async);
    b.operation("onClickAct", [this] { onClickAct(); });
}

void UnderstandBtnScript::onStart() { LoadPanel = findLoadPanel(scene()); }

void UnderstandBtnScript::onClickAct() {
    startRoutine(LoadScene("TitleScene"));
    log("androidだにゃー");
}

}  // namespace trainride
