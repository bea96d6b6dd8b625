#pragma once
// Pictures are drawn at run time from simple shapes, so no drawn art is
// needed. A picture is a list of shapes in its own units, centred on its
// object: x to the right, y up. The object's world scale maps picture units
// to the world (a train drawn 64 units to the world unit has scale 1/64).
//
// SHAPE, each with "fill": "#RRGGBB[AA]" and optional "outline" and "width":
//   {"rect": [x, y, w, h], "radius": r}      lower-left corner, size, corner radius
//   {"circle": [cx, cy, r]}
//   {"ellipse": [cx, cy, rx, ry]}
//   {"polygon": [[x, y], ...]}
//   {"line": [[x, y], ...], "width": w}       a stroke through the points
//   {"text": "...", "at": [x, y], "size": s, "align": "center"|"left"|"right"}
//   {"picture": "name", "at": [x, y], "scale": s}   another picture, reused
// A picture may give "size": [w, h] for its tap area; otherwise the area is
// the box around its shapes.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

struct Rect {
    float x = 0;  // lower-left corner
    float y = 0;
    float w = 0;
    float h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    Rect united(const Rect& o) const;
};

struct PictureDesc {
    std::string name;
    nlohmann::json shapes = nlohmann::json::array();
    Rect bounds;
    std::string file;
};

// Checks a picture's JSON and fills the description, except for the bounds
// of nested pictures, which need the whole library (see pictureBounds).
// Returns a message naming the faulty shape, or nothing when it is sound.
std::optional<std::string> parsePicture(const nlohmann::json& json, PictureDesc& out);
// The same, taking the shapes out of `json`.
std::optional<std::string> parsePicture(nlohmann::json&& json, PictureDesc& out);

// Parses "#RRGGBB" or "#RRGGBBAA" into 0xRRGGBBAA.
std::optional<unsigned> parseColour(const std::string& text);

// Approximate width of a line of text at a font size: kana and kanji are
// about square, Latin about half as wide.
float textWidth(const std::string& utf8, float size);

}  // namespace engine
