#pragma once
// Decides whether the game may hand a link to the system. Links come from
// content and ads, so only well-formed links to the game's own destinations
// pass: a scheme and host from the table, no user information or port, no
// control, space or invisible character anywhere (percent-encoded ones
// included), and a path, query and fragment of the characters links are made
// of. The rest are refused with a short reason for the debug log. Reasons
// never quote the link, which may carry tokens.
#include "platform/LinkDestinations.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkPolicy {
public:
    // Longest link the game will open, in bytes.
    static constexpr std::size_t maxLinkBytes = 2048;

    // Schemes and hosts are matched ignoring case.
    explicit LinkPolicy(std::vector<LinkDestination> destinations);

    // nullopt when the link may be opened, otherwise why not.
    std::optional<std::string> refusal(std::string_view url) const;

private:
    std::optional<std::string> destinationRefusal(std::string_view scheme, std::string_view host) const;

    std::vector<LinkDestination> destinations_;  // lower case
};

}  // namespace engine
