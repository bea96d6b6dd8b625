/*
 * Keeps the table of link destinations and turns a link that matches a row with a web form into
 * that form, carrying over whatever follows the host.
 */
#include "platform/LinkDestinations.h"

#include <algorithm>

namespace engine {

const std::vector<LinkDestination>& gameLinkDestinations() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs.
    static const std::vector<LinkDestination> destinations = {
        {"https", "www.example.com", ""},
        {"https", "policies.google.com", ""},
        {"market", "details", "https://play.google.com/store/apps/details"},
        {"https", "play.google.com", ""},
        {"itms-apps", "itunes.apple.com", "https://apps.apple.com"},
        {"itms-apps", "apps.apple.com", "https://apps.apple.com"},
        {"https", "apps.apple.com", ""},
    };
    return destinations;
}

namespace {

// ASCII only: links are bytes, and std::tolower would depend on the locale.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

}  // namespace

std::string desktopFormOf(std::string_view url, const std::vector<LinkDestination>& destinations) {
    for (const LinkDestination& d : destinations) {
        if (d.webForm.empty()) continue;
        const std::size_t start = d.scheme.size() + 3 + d.host.size();  // "scheme://host"
        // The length test must come first: substr throws when its start lies past the end of the
        // link.
        if (url.size() < start || url.substr(d.scheme.size(), 3) != "://" ||
            !sameIgnoringCase(url.substr(0, d.scheme.size()), d.scheme) ||
            !sameIgnoringCase(url.substr(d.scheme.size() + 3, d.host.size()), d.host))
            continue;
        std::string_view rest = url.substr(start);
        if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') continue;
        return d.webForm + std::string(rest);
    }
    return std::string(url);
}

}  // namespace engine
