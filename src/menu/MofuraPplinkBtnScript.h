#pragma once
// The maker's privacy-policy button: opens the maker's Japanese
// privacy-policy page at once (behind the gate when the parents asked).
#include "platform/Component.h"

namespace trainride {

class MofuraPplinkBtnScript final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MofuraPplinkBtnScript";

    void bind(engine::Binder& b) override;

    void onClickAct();
};

}  // namespace trainride
