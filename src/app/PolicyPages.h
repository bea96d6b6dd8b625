#pragma once
// The ads service's public policy pages that the agreement and consent
// scenes open. The site's address is a setting of each component that opens
// one (a field set in the scene); the default below is the only place it is
// written in code.
#include "platform/Component.h"

#include <string>
#include <string_view>

namespace trainride {

inline constexpr std::string_view kAdsPolicySiteDefault = "https://policies.google.com/";

// How the ads service uses information from apps that show its ads.
inline constexpr std::string_view kAdsTechnologiesPage = "technologies/ads";
// The ads service's privacy policy.
inline constexpr std::string_view kAdsPrivacyPage = "privacy";

// A page of the policy site in a language ("ja", "en"): the site and the page
// joined by exactly one slash, with the language as the query key "hl".
std::string adsPolicyPage(std::string_view site, std::string_view page, std::string_view language);

// What the four policy-page buttons of the agreement pop-ups share: a tap
// opens one page of the policy site, in one language, in the system browser
// (behind the parental gate when the parents put every link there).
class AdsPolicyPageButton : public engine::Component {
public:
    std::string ads_policy_site{kAdsPolicySiteDefault};

    void bind(engine::Binder& b) override;
    void onClickAct();

protected:
    AdsPolicyPageButton(std::string_view page, std::string_view language) : page_(page), language_(language) {}

private:
    std::string_view page_;
    std::string_view language_;
};

}  // namespace trainride
