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

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

struct ShapePoint {
    double x = 0;
    double y = 0;
    bool operator==(const ShapePoint&) const = default;
};

// One checked shape as plain numbers. A shape naming several kinds is the
// first of rect, circle, ellipse, polygon, line, text and picture, the one
// its box is worked out from. Its points (a polygon's or a line's) and its
// word (a text, or the name of the picture it draws) are kept by its
// picture. Numbers keep the precision the JSON gave them; every painter
// reads them through the defaults of its own (`given` says which keys the
// shape has).
struct PictureShape {
    enum class Kind : std::uint8_t { Rect, Circle, Ellipse, Polygon, Line, Text, Picture };
    enum class Align : std::uint8_t { Center, Left, Right };
    enum Key : std::uint16_t {
        Fill = 1 << 0,
        Outline = 1 << 1,
        Colour = 1 << 2,  // "color", a text's own
        Width = 1 << 3,
        Radius = 1 << 4,
        At = 1 << 5,
        Size = 1 << 6,
        Scale = 1 << 7,
        AlignKey = 1 << 8,
    };

    Kind kind = Kind::Rect;
    Align align = Align::Center;
    std::uint16_t given = 0;  // Key bits
    std::uint32_t fill = 0;   // 0xRRGGBBAA, each when given
    std::uint32_t outline = 0;
    std::uint32_t colour = 0;
    // rect [x, y, w, h], circle [cx, cy, r], ellipse [cx, cy, rx, ry]; a
    // text's or a nested picture's "at" [x, y].
    std::array<double, 4> numbers{};
    double width = 0;
    double radius = 0;
    double size = 0;
    double scale = 0;
    std::uint32_t first = 0;  // its points in the picture's, or the index of its word
    std::uint32_t count = 0;  // how many points

    bool has(Key key) const { return (given & key) != 0; }
    std::optional<std::uint32_t> fillColour() const { return has(Fill) ? std::optional(fill) : std::nullopt; }
    std::optional<std::uint32_t> outlineColour() const {
        return has(Outline) ? std::optional(outline) : std::nullopt;
    }
    std::optional<std::uint32_t> textColour() const { return has(Colour) ? std::optional(colour) : std::nullopt; }
    double widthOr(double otherwise) const { return has(Width) ? width : otherwise; }
    double radiusOr(double otherwise) const { return has(Radius) ? radius : otherwise; }
    double sizeOr(double otherwise) const { return has(Size) ? size : otherwise; }
    double scaleOr(double otherwise) const { return has(Scale) ? scale : otherwise; }
    bool operator==(const PictureShape&) const = default;
};

struct PictureDesc {
    std::string name;
    std::vector<PictureShape> shapes;
    std::vector<ShapePoint> points;  // of its polygons and lines, one run each
    std::vector<std::string> words;  // its texts and the pictures it draws, each once
    Rect bounds;
    std::string file;

    std::span<const ShapePoint> pointsOf(const PictureShape& shape) const {
        return std::span(points).subspan(shape.first, shape.count);
    }
    // A text shape's text, a picture shape's picture name.
    const std::string& wordOf(const PictureShape& shape) const { return words[shape.first]; }
    // True when one of its own shapes is that text.
    bool writes(std::string_view text) const;
    // The same shapes in the same order.
    bool sameShapes(const PictureDesc& other) const {
        return shapes == other.shapes && points == other.points && words == other.words;
    }
};

// The shapes as JSON again, as a picture's "shapes" list gives them (for a
// painter that reads JSON): each with the keys it was given, its numbers
// and colours with the values read.
nlohmann::json shapesJson(const PictureDesc& picture);

// Checks a picture's JSON and fills the description, except for the bounds
// of nested pictures, which need the whole library (see pictureBounds).
// Returns a message naming the faulty shape, or nothing when it is sound.
std::optional<std::string> parsePicture(const nlohmann::json& json, PictureDesc& out);
// The same straight from a picture's JSON text, building no JSON on the way
// (for pictures read when first drawn). False, with `out` to be thrown
// away, when the text holds what parsePicture would refuse or numbers it
// leaves to the full parser: then parse the text and use parsePicture.
bool readPictureQuickly(std::string_view text, PictureDesc& out);

// Parses "#RRGGBB" or "#RRGGBBAA" into 0xRRGGBBAA.
std::optional<unsigned> parseColour(const std::string& text);

// Approximate width of a line of text at a font size: kana and kanji are
// about square, Latin about half as wide.
float textWidth(const std::string& utf8, float size);

}  // namespace engine
