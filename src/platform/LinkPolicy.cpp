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

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Characters a reader cannot see or that change how text around them shows:
// controls (C0, DEL, C1 such as U+0085), spaces of every width but the plain one, zero-width
// and joiner characters, direction marks and overrides (U+202E), line and
// paragraph separators (U+2028), fillers, variation selectors, tags.
bool isControlOrInvisible(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160},
        {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F}, {0x2028, 0x202F},
        {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

enum class TextCheck { Fine, NotUtf8, Invisible };

// Decodes UTF-8 strictly (no overlong forms, no surrogates, nothing past
// U+10FFFF) and looks at every character. A space is one only where it is
// written as %20.
TextCheck checkText(std::string_view bytes, bool spaceAllowed) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return TextCheck::NotUtf8;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next >> 6) != 0x2) return TextCheck::NotUtf8;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return TextCheck::NotUtf8;
        if (isControlOrInvisible(c) || (c == 0x20 && !spaceAllowed)) return TextCheck::Invisible;
        i += length;
    }
    return TextCheck::Fine;
}

int hexValue(char c) {
    if (isAsciiDigit(c)) return c - '0';
    const char lower = asciiLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The characters of a path, query or fragment: letters, digits, "-._~",
// "!$&'()*+,;=", ":@/", "?" outside the path, percent-encodings, and
// characters beyond ASCII (already checked to be visible). The decoded form
// is collected, so that an encoded control character is found too.
bool wellFormedPart(std::string_view part, bool isPath, std::string& decoded) {
    static constexpr std::string_view kMarks = "-._~!$&'()*+,;=:@/";
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '%') {
            if (i + 2 >= part.size()) return false;
            const int high = hexValue(part[i + 1]), low = hexValue(part[i + 2]);
            if (high < 0 || low < 0) return false;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
            continue;
        }
        const bool allowed = isAsciiLetter(c) || isAsciiDigit(c) || kMarks.find(c) != std::string_view::npos ||
                             (c == '?' && !isPath) || static_cast<unsigned char>(c) >= 0x80;
        if (!allowed) return false;
        decoded += c;
    }
    return true;
}

bool wellFormedScheme(std::string_view scheme) {
    if (scheme.empty() || !isAsciiLetter(scheme.front())) return false;
    return std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

LinkPolicy::LinkPolicy(std::vector<LinkDestination> destinations) : destinations_(std::move(destinations)) {
    for (LinkDestination& d : destinations_) {
        d.scheme = asciiLower(d.scheme);
        d.host = asciiLower(d.host);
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
    switch (checkText(url, false)) {
        case TextCheck::NotUtf8: return "link is not valid UTF-8";
        case TextCheck::Invisible: return "link contains a space, control or invisible character";
        case TextCheck::Fine: break;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return "link has no scheme";
    }
    if (!wellFormedScheme(url.substr(0, colon))) {
        return "link scheme is not allowed";
    }
    const std::string scheme = asciiLower(url.substr(0, colon));
    if (std::none_of(destinations_.begin(), destinations_.end(),
                     [&](const LinkDestination& d) { return d.scheme == scheme; })) {
        return "link scheme is not allowed";
    }
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return "link lacks '://' and a host";
    }
    rest.remove_prefix(2);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        return "link carries user information";
    }
    if (authority.find(':') != std::string_view::npos) {
        return "link names a port";
    }
    if (authority.empty()) {
        return "link has no host";
    }
    if (auto refused = destinationRefusal(scheme, asciiLower(authority))) {
        return refused;
    }
    rest.remove_prefix(authorityEnd);
    const std::size_t fragmentAt = std::min(rest.find('#'), rest.size());
    const std::size_t queryAt = std::min(rest.substr(0, fragmentAt).find('?'), fragmentAt);
    const std::string_view path = rest.substr(0, queryAt);
    const std::string_view query = queryAt < fragmentAt ? rest.substr(queryAt + 1, fragmentAt - queryAt - 1) : "";
    const std::string_view fragment = fragmentAt < rest.size() ? rest.substr(fragmentAt + 1) : "";
    std::string decoded;
    if (!wellFormedPart(path, true, decoded) || !wellFormedPart(query, false, decoded) ||
        !wellFormedPart(fragment, false, decoded)) {
        return "link has a malformed path, query or fragment";
    }
    if (checkText(decoded, true) != TextCheck::Fine) {
        return "link hides a control or invisible character or bytes that are not UTF-8 in its %-encoding";
    }
    return std::nullopt;
}

std::optional<std::string> LinkPolicy::destinationRefusal(std::string_view scheme, std::string_view host) const {
    for (const LinkDestination& d : destinations_)
        if (d.scheme == scheme && d.host == host) return std::nullopt;
    return "link goes to a host the game does not link to";
}

}  // namespace engine
