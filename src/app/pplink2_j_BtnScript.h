#pragma once
// A policy-page button of the agreement pop-up. It opens
// the ads service's privacy policy, in Japanese.
#include "app/PolicyPages.h"

namespace trainride {

class pplink2_j_BtnScript final : public AdsPolicyPageButton {
public:
    static constexpr std::string_view kTypeName = "pplink2_j_BtnScript";
    pplink2_j_BtnScript();
};

}  // namespace trainride
