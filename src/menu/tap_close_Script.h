#pragma once
// Closes the how-to pop-up without a sound: a tap anywhere on the page.
#include "platform/Component.h"

namespace trainride {

class tap_close_Script final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "tap_close_Script";

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
