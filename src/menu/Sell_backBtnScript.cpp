/*
 * Each tap applies one negated kSellPanelStep through moveSellPanel; no shown-or-hidden state is
 * kept here.
 */
#include "menu/Sell_backBtnScript.h"

#include "menu/Sell_BtnScript.h"

namespace trainride {

void Sell_backBtnScript::bind(engine::Binder& b) { b.operation("onClickAct", [this] { onClickAct(); }); }

void Sell_backBtnScript::onClickAct() { moveSellPanel(scene(), -kSellPanelStep); }

}  // namespace trainride
