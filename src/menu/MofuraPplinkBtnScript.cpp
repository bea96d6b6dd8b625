/*
 * Wraps the opening of the link in an action and leaves it to actForParents when, or whether, that
 * action runs.
 */
#include "menu/MofuraPplinkBtnScript.h"

#include "app/ID_Controller.h"
#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"

namespace trainride {

void MofuraPplinkBtnScript::bind(engine::Binder& b) { b.operation("onClickAct", [this] { onClickAct(); }); }

void MofuraPplinkBtnScript::onClickAct() {
    const std::string link = scene().objectNamed("_ScriptFolder").component<ID_Controller>().PP_j_link;
    // The link is captured by value because the action may run long after this method has
    // returned.
    actForParents(*this, [this, link] {
        engine().openLink(link);
        log("タッチされたにゃー");
    });
}

}  // namespace trainride
