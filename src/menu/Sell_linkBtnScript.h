#pragma once
// The paid edition's store link on the paid-edition panel: opens the paid
// edition's store page, then hides the panel (30 units back along -z).
#include "platform/Component.h"

namespace trainride {

class Sell_linkBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Sell_linkBtnScript";

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
