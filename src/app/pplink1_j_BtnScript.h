#pragma once
// A policy-page button of the agreement pop-up. It opens
// how the ads service uses information from apps that show its ads, in Japanese.
#include "app/PolicyPages.h"

namespace trainride {

class pplink1_j_BtnScript final : public AdsPolicyPageButton {
public:
    static constexpr std::string_view kTypeName = "pplink1_j_BtnScript";
    pplink1_j_BtnScript();
};

}  // namespace trainride
