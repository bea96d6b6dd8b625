#include "menu/Sell_BtnScript.h"

#include "platform/Scene.h"

namespace trainride {

// The move is relative: after a step of 30, only a step of -30 restores the resting place.
void moveSellPanel(engine::Scene& scene, float dz) { scene.objectNamed("sell_btn").translate({0, 0, dz}); }

void Sell_BtnScript::bind(engine::Binder& b) { b.operation("onClickAct", [this] { onClickAct(); }); }

void Sell_BtnScript::onClickAct() { moveSellPanel(scene(), kSellPanelStep); }

}  // namespace trainride
