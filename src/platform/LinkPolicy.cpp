#include "platform/LinkPolicy.h"

#include <algorithm>

namespace engine {

namespace {

// ASCII only: links are bytes, and std::tolower would depend on the locale.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return asciiLower(c); });
    return lower;
}

bool isControlOrSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

// Web links need an authority; "https:example.com" is not something a browser
// should be asked to guess about.
bool needsAuthority(std::string_view scheme) {
    return scheme == "https" || scheme == "http";
}

}  // namespace

LinkPolicy::LinkPolicy(std::vector<std::string> allowedSchemes) {
    allowedSchemes_.reserve(allowedSchemes.size());
    for (const std::string& scheme : allowedSchemes) {
        allowedSchemes_.push_back(asciiLower(scheme));
    }
}

std::optional<std::string> LinkPolicy::refusal(std::string_view url) const {
    if (url.empty()) {
        return "empty link";
    }
    if (url.size() > maxLinkBytes) {
        return "link is longer than " + std::to_string(maxLinkBytes) + " bytes";
    }
    // The opener takes the link as its only argument; a leading '-' would make
    // it an option instead.
    if (url.front() == '-') {
        return "link starts with '-'";
    }
    if (std::any_of(url.begin(), url.end(), isControlOrSpace)) {
        return "link contains a space or control character";
    }
    return schemeRefusal(url);
}

std::optional<std::string> LinkPolicy::schemeRefusal(std::string_view url) const {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return "link has no scheme";
    }
    const std::string scheme = asciiLower(url.substr(0, colon));
    if (!allowsScheme(scheme)) {
        return "link scheme is not allowed";
    }
    std::string_view rest = url.substr(colon + 1);
    if (needsAuthority(scheme)) {
        if (!rest.starts_with("//")) {
            return "web link lacks '://'";
        }
        rest.remove_prefix(2);
    }
    if (rest.empty()) {
        return "link has nothing after its scheme";
    }
    return std::nullopt;
}

bool LinkPolicy::allowsScheme(std::string_view scheme) const {
    return std::find(allowedSchemes_.begin(), allowedSchemes_.end(), scheme) !=
           allowedSchemes_.end();
}

}  // namespace engine
