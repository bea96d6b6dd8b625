#pragma once
// Draws a picture's shapes into pixels with cairo (antialiased fills, strokes
// with round joins and caps), once for the size it is shown at; the window
// then draws those pixels every frame as a texture.
//
// Texts stay out of the pixels: the text renderer draws them on top, sharp
// at any size. A picture with a text between shapes becomes layers in its
// order (shapes, the text, the shapes after it), so what lies over a text
// still does.
#include "platform/Picture.h"
#include "platform/sdl/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetLibrary;

enum class TextAlign { Left, Center, Right };
TextAlign textAlignNamed(const std::string& name);

// A line of text inside a picture.
struct PictureText {
    std::string text;
    Point at;  // picture units; the line is centred on it vertically
    float size = 24;
    Rgba colour = 0x333333FF;
    std::optional<Rgba> outline;
    TextAlign align = TextAlign::Center;
};

// Pixels that cover `area` (picture units, lower-left corner) at the scale
// they were drawn for. Rows run from the top, each pixel 0xAARRGGBB with
// straight (not premultiplied) alpha.
struct PictureLayer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    Rect area;
};

struct PictureRaster {
    enum class Kind { Layer, Text };
    struct Piece {
        Kind kind = Kind::Layer;
        std::size_t index = 0;  // into layers or texts
    };
    std::vector<PictureLayer> layers;
    std::vector<PictureText> texts;
    std::vector<Piece> pieces;  // in drawing order
};

// The picture, nested pictures included, drawn at `pixelsX` and `pixelsY`
// screen pixels to the picture unit across and up.
PictureRaster rasterisePicture(const PictureDesc& picture, const AssetLibrary& assets, float pixelsX, float pixelsY);

}  // namespace engine
