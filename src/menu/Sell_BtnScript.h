#pragma once
// Shows the paid-edition panel: the scene object "sell_btn" rests out of
// view and comes 30 units nearer along +z. The panel is never created or
// destroyed, only moved.
#include "platform/Component.h"

namespace trainride {

// Moves the paid-edition panel "sell_btn" by dz along z.
void moveSellPanel(engine::Scene& scene, float dz);
inline constexpr float kSellPanelStep = 30;

class Sell_BtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Sell_BtnScript";

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
