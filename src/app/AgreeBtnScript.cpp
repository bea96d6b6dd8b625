/*
 * Works out a platform code on start and lets it decide what a press of the button does, so
 * OS_checkState has to run before onClickAct.
 */
#include "app/AgreeBtnScript.h"

#include "app/intro_controller_Script.h"

namespace trainride {

void AgreeBtnScript::bind(engine::Binder& b) {
    b.field("oscheck", oscheck);
    bindSceneChangeFields(b, LoadPanel, async);
    b.operation("OS_checkState", [this] { OS_checkState(); });
    b.operation("onClickAct", [this] { onClickAct(); });
}

void AgreeBtnScript::onStart() {
    OS_checkState();
    LoadPanel = findLoadPanel(scene());
}

void AgreeBtnScript::OS_checkState() { oscheck = platformCode(engine().device().platform(), oscheck); }

void AgreeBtnScript::onClickAct() {
    // Codes 0 and 2 both load the title scene and differ only in the log line; 1 hides the
    // button's own object. With another code a press has no effect.
    switch (oscheck) {
        case 0:
            startRoutine(LoadScene("TitleScene"));
            log("androidだにゃー");
            return;
        case 1:
            gameObject().setActive(false);
            log("iOSだにゃー");
            return;
        case 2:
            startRoutine(LoadScene("TitleScene"));
            return;
        default:
            return;
    }
}

}  // namespace trainride
