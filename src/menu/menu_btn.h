#pragma once
// Shows the notice (`ChuuiObj`), which is never destroyed, only shown and
// hidden.
#include "platform/Component.h"

namespace trainride {

class menu_btn final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "menu_btn";

    engine::ObjectRef ChuuiObj;

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
