#pragma once
// A policy-page button of the agreement pop-up. It opens
// how the ads service uses information from apps that show its ads, in English.
#include "app/PolicyPages.h"

namespace trainride {

class pplink1_e_BtnScript final : public AdsPolicyPageButton {
public:
    static constexpr std::string_view kTypeName = "pplink1_e_BtnScript";
    pplink1_e_BtnScript();
};

}  // namespace trainride
