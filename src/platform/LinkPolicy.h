#pragma once
// Decides whether the game may hand a link to the system. Links come from
// content and ads, so only well-formed links with an allowed scheme pass; the
// rest are refused with a short reason for the debug log. Reasons never quote
// the link, which may carry tokens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkPolicy {
public:
    // Longest link the game will open, in bytes.
    static constexpr std::size_t maxLinkBytes = 2048;

    // Scheme names such as "https" or "market", matched ignoring case.
    explicit LinkPolicy(std::vector<std::string> allowedSchemes);

    // nullopt when the link may be opened, otherwise why not.
    std::optional<std::string> refusal(std::string_view url) const;

private:
    std::optional<std::string> schemeRefusal(std::string_view url) const;
    bool allowsScheme(std::string_view scheme) const;

    std::vector<std::string> allowedSchemes_;  // lower case
};

}  // namespace engine
