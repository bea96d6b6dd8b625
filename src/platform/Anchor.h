#pragma once
// Which part of the canvas an object keeps its place from. Objects on the
// canvas are placed for the reference window (1280 x 720); in a window of
// another shape the canvas grows wider or taller, and an anchored object
// moves with its edge or corner, keeping its distance to it, the way
// controls sit on a phone game's screen. "center" (the default) stays put;
// "fill" stays centred and grows to cover the whole canvas (a backdrop).
#include <optional>
#include <string_view>

namespace engine {

struct Anchor {
    int x = 0;  // -1 left, 0 middle, 1 right
    int y = 0;  // -1 bottom, 0 middle, 1 top
    bool fill = false;
    bool centred() const { return x == 0 && y == 0 && !fill; }
    bool operator==(const Anchor&) const = default;
};

// "center", "left", "right", "top", "bottom", "top-left", "top-right",
// "bottom-left", "bottom-right" or "fill"; nothing for any other name.
std::optional<Anchor> anchorNamed(std::string_view name);
std::string_view anchorName(Anchor anchor);

}  // namespace engine
