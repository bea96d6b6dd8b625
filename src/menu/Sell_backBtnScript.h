#pragma once
// Hides the paid-edition panel again: "sell_btn" goes 30 units back along -z.
#include "platform/Component.h"

namespace trainride {

class Sell_backBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Sell_backBtnScript";

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
