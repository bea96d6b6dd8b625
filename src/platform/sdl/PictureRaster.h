#pragma once
// Draws a picture's shapes into pixels with cairo (antialiased fills, strokes
// with round joins and caps), for the size it is shown at; the window then
// draws those pixels every frame as a texture. The shapes are recorded once
// and drawn into pixels a part at a time, so a landscape layer wider than the
// screen is drawn only where it shows.
//
// Texts stay out of the pixels: the text renderer draws them on top, sharp
// at any size. A picture with a text between shapes becomes layers in its
// order (shapes, the text, the shapes after it), so what lies over a text
// still does.
#include "platform/Picture.h"
#include "platform/sdl/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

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

// Shapes that cover `area` (picture units, lower-left corner), recorded for
// drawing into `width` x `height` pixels at the scale they were recorded for.
struct PictureLayer {
    int width = 0;
    int height = 0;
    Rect area;
    std::shared_ptr<cairo_surface_t> shapes;  // a cairo recording
    double left = 0, top = 0;  // where the pixels begin in the recording
    double shrink = 1;         // below 1 for a layer too large to draw in full
};

// Of each row of pixels from the top, the longest run of fully opaque ones
// [begin, end): whatever lies under it cannot show.
using OpaqueRuns = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

// Draws the part of the layer `width` x `height` pixels from pixel (x, y) of
// its top-left corner into `pixels` (width x height of them, rows from the
// top), each 0xAARRGGBB with straight (not premultiplied) alpha, and finds
// their opaque runs when asked. False when cairo cannot draw there.
bool paintLayer(const PictureLayer& layer, int x, int y, int width, int height, std::uint32_t* pixels,
                OpaqueRuns* opaque = nullptr);

// The opaque runs of pixels painted before (rows from the top).
OpaqueRuns opaqueRunsOf(const std::uint32_t* pixels, int width, int height);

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

// A mirror image of a picture: left and right swapped (x to -x), or top and
// bottom (y to -y).
enum class PictureFlip { None, LeftRight, UpDown };

// The picture, nested pictures included, recorded for `pixelsX` and
// `pixelsY` screen pixels to the picture unit across and up. A flipped
// picture's layers are its mirror image; its texts are not.
PictureRaster rasterisePicture(const PictureDesc& picture, const AssetLibrary& assets, float pixelsX, float pixelsY,
                               PictureFlip flip = PictureFlip::None);

// A fingerprint of all that decides the pixels of a picture's layers at a
// scale: its shapes and those of the pictures nested in it, the painter's
// version and how its layers are cut. Two pictures drawn alike may differ;
// two that differ never share one but by a 64-bit chance.
std::uint64_t pictureFingerprint(const PictureDesc& picture, const AssetLibrary& assets);

}  // namespace engine
