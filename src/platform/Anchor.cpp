/*
 * Translates between anchor names and Anchor values through one table, so both directions stay in
 * step.
 */
#include "platform/Anchor.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The size is explicit: adding a name means raising it too.
constexpr std::array<std::pair<std::string_view, Anchor>, 10> kAnchors{{
    {"center", {0, 0}},
    {"left", {-1, 0}},
    {"right", {1, 0}},
    {"top", {0, 1}},
    {"bottom", {0, -1}},
    {"top-left", {-1, 1}},
    {"top-right", {1, 1}},
    {"bottom-left", {-1, -1}},
    {"bottom-right", {1, -1}},
    {"fill", {0, 0, true}},
}};

}  // namespace

std::optional<Anchor> anchorNamed(std::string_view name) {
    for (const auto& [n, anchor] : kAnchors)
        if (n == name) return anchor;
    return std::nullopt;
}

std::string_view anchorName(Anchor anchor) {
    for (const auto& [n, a] : kAnchors)
        if (a == anchor) return n;
    // Reached by combinations outside the table, such as fill with x = 1.
    return "center";
}

}  // namespace engine
