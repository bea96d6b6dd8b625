#include "app/PolicyPages.h"

#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"

namespace trainride {

std::string adsPolicyPage(std::string_view site, std::string_view page, std::string_view language) {
    // A site set in the scene with or without its trailing slash works alike.
    while (site.ends_with('/')) site.remove_suffix(1);
    while (page.starts_with('/')) page.remove_prefix(1);
    std::string url(site);
    url += '/';
    url += page;
    url += "?hl=";
    url += language;
    return url;
}

void AdsPolicyPageButton::bind(engine::Binder& b) {
    b.field("ads_policy_site", ads_policy_site);
    b.operation("onClickAct", [this] { onClickAct(); });
}

void AdsPolicyPageButton::onClickAct() {
    const std::string link = adsPolicyPage(ads_policy_site, page_, language_);
    actForParents(*this, [this, link] { engine().openLink(link); });
}

}  // namespace trainride
