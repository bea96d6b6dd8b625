/*
 * A tap reads the store link from the ID_Controller on "_ScriptFolder", then hands logging,
 * opening and hiding to actForParents as one action.
 */
#include "menu/Sell_linkBtnScript.h"

#include "app/ID_Controller.h"
#include "menu/OyanogateSettings.h"
#include "menu/Sell_BtnScript.h"
#include "platform/Engine.h"

namespace trainride {

void Sell_linkBtnScript::bind(engine::Binder& b) { b.operation("onClickAct", [this] { onClickAct(); }); }

void Sell_linkBtnScript::onClickAct() {
    const std::string link = scene().objectNamed("_ScriptFolder").component<ID_Controller>().Sell_link;
    // Captured by value, so the action owns its string whenever it runs.
    actForParents(*this, [this, link] {
        log("googleplay");
        engine().openLink(link);
        moveSellPanel(scene(), -kSellPanelStep);
    });
}

}  // namespace trainride
