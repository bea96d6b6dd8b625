#pragma once
// Where the game's links may go: one table of destinations, each a scheme and
// a host. The app stores' own schemes ("market://details?id=...",
// "itms-apps://...") have no handler on a desktop, so their rows also name
// the store's web page that takes the same path and query.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LinkDestination {
    std::string scheme;  // lower case
    std::string host;    // lower case
    // For a store's own scheme: what takes the place of "scheme://host" on a
    // desktop. Empty for a link a browser opens as it is.
    std::string webForm;
};

// The game's own destinations: the maker's pages and the ads partner's policy
// page that its settings link to, and the app stores' pages, in their own
// schemes and on the web.
const std::vector<LinkDestination>& gameLinkDestinations();

// The link as a desktop can open it: a store link as the store's web page for
// the same app, any other link unchanged. The link is one the link policy
// allowed.
std::string desktopFormOf(std::string_view url, const std::vector<LinkDestination>& destinations);

}  // namespace engine
