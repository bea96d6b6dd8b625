#pragma once
// The notice: a tap on it hides it again.
#include "platform/Component.h"

namespace trainride {

class ChuuiScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ChuuiScript";

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
