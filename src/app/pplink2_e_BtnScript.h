#pragma once
// A policy-page button of the agreement pop-up. It opens
// the ads service's privacy policy, in English.
#include "app/PolicyPages.h"

namespace trainride {

class pplink2_e_BtnScript final : public AdsPolicyPageButton {
public:
    static constexpr std::string_view kTypeName = "pplink2_e_BtnScript";
    pplink2_e_BtnScript();
};

}  // namespace trainride
