#include "platform/sdl/PictureRaster.h"

#include "platform/Assets.h"
#include "platform/sdl/DiskCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979;
// Outlines the art asks for without saying how wide: soft and dark, about 3 px at 720p.
constexpr float kDefaultOutlineWidth = 3;
// A line's outline shows this far beyond each side of the line.
constexpr float kLineOutlineMargin = 2;
// Pictures may nest; a loop of them (a uses b uses a) stops here.
constexpr int kMaxNesting = 8;
// A layer wider or taller than this is drawn coarser and stretched: textures
// that large are more than any screen shows and more than some renderers take.
constexpr int kMaxLayerSide = 8192;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The shapes' numbers as the drawing takes them: in single precision.
float number(const PictureShape& shape, std::size_t i) { return float(shape.numbers[i]); }

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0, alpha(c) / 255.0);
}

// Where a nested picture sits in its host: its units scaled, then moved.
struct Placement {
    Point at;
    float scale = 1;
    Point map(Point p) const { return at + p * scale; }
    Point map(const ShapePoint& xy) const { return map(Point{float(xy.x), float(xy.y)}); }
    // Where a shape's first two numbers (a centre, or an "at") fall.
    Point mapStart(const PictureShape& shape) const { return map(Point{number(shape, 0), number(shape, 1)}); }
};

// A path of the shape in picture units, drawn through the context's matrix.
void roundedRectPath(cairo_t* cr, float x, float y, float w, float h, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, Point centre, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// cairo keeps colours multiplied by their alpha; textures take them plain.
std::uint32_t straightAlpha(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) return a == 0 ? 0 : p;
    auto plain = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (plain((p >> 16) & 0xFF) << 16) | (plain((p >> 8) & 0xFF) << 8) | plain(p & 0xFF);
}

// Shapes of a picture, one recorded layer for each run between texts.
class PictureDrawing {
public:
    PictureDrawing(const AssetLibrary& assets, float pixelsX, float pixelsY, PictureFlip flip, PictureRaster& out)
        : assets_(assets), pixelsX_(pixelsX), pixelsY_(pixelsY), flip_(flip), out_(out) {}

    void add(const PictureDesc& picture, const Placement& where, int depth) {
        for (const PictureShape& shape : picture.shapes) addShape(picture, shape, where, depth);
    }
    void finish() { endLayer(); }

private:
    // The context of the layer being recorded, begun on the first shape after a text.
    cairo_t* layer() {
        if (!recording_) {
            recording_.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
            context_.reset(cairo_create(recording_.get()));
            // Picture units, y up, to pixels, y down; a mirror image turns one axis round.
            cairo_scale(context_.get(), flip_ == PictureFlip::LeftRight ? -pixelsX_ : pixelsX_,
                        flip_ == PictureFlip::UpDown ? pixelsY_ : -pixelsY_);
            cairo_set_line_join(context_.get(), CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(context_.get(), CAIRO_LINE_CAP_ROUND);
        }
        return context_.get();
    }

    void endLayer() {
        if (!recording_) return;
        context_.reset();
        double x = 0, y = 0, w = 0, h = 0;
        cairo_recording_surface_ink_extents(recording_.get(), &x, &y, &w, &h);
        if (w > 0 && h > 0) keepLayer(x, y, w, h);
        recording_.reset();
    }

    // The recorded shapes as a layer: the box of their ink, in whole pixels.
    void keepLayer(double x, double y, double w, double h) {
        PictureLayer out;
        out.left = std::floor(x), out.top = std::floor(y);
        const int fullWidth = int(std::ceil(x + w) - out.left), fullHeight = int(std::ceil(y + h) - out.top);
        out.shrink = std::min(1.0, double(kMaxLayerSide) / double(std::max(fullWidth, fullHeight)));
        out.width = std::max(1, int(std::ceil(fullWidth * out.shrink)));
        out.height = std::max(1, int(std::ceil(fullHeight * out.shrink)));
        const float unitsX = float(fullWidth) / pixelsX_, unitsY = float(fullHeight) / pixelsY_;
        out.area = {float(out.left) / pixelsX_, -float(out.top) / pixelsY_ - unitsY, unitsX, unitsY};
        out.shapes.reset(recording_.release(), cairo_surface_destroy);
        out_.pieces.push_back({PictureRaster::Kind::Layer, out_.layers.size()});
        out_.layers.push_back(std::move(out));
    }

    void fillAndOutline(cairo_t* cr, const PictureShape& shape, const Placement& where) {
        if (auto fill = shape.fillColour()) {
            setColour(cr, *fill);
            cairo_fill_preserve(cr);
        }
        if (auto outline = shape.outlineColour()) {
            setColour(cr, *outline);
            cairo_set_line_width(cr, float(shape.widthOr(kDefaultOutlineWidth)) * where.scale);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }

    void addShape(const PictureDesc& picture, const PictureShape& shape, const Placement& where, int depth) {
        using Kind = PictureShape::Kind;
        if (shape.kind == Kind::Text) {
            addText(picture, shape, where);
        } else if (shape.kind == Kind::Picture) {
            const PictureDesc* inner = assets_.findPicture(picture.wordOf(shape));
            if (!inner || depth >= kMaxNesting) return;
            const Point at = shape.has(PictureShape::At) ? where.mapStart(shape) : where.map(Point{});
            add(*inner, Placement{at, where.scale * float(shape.scaleOr(1.0))}, depth + 1);
        } else if (shape.kind == Kind::Line) {
            addLine(picture, shape, where);
        } else {
            cairo_t* cr = layer();
            if (shape.kind == Kind::Rect) {
                const Point corner = where.mapStart(shape);
                roundedRectPath(cr, corner.x, corner.y, number(shape, 2) * where.scale,
                                number(shape, 3) * where.scale, float(shape.radiusOr(0.0)) * where.scale);
            } else if (shape.kind == Kind::Circle) {
                ellipsePath(cr, where.mapStart(shape), number(shape, 2) * where.scale, number(shape, 2) * where.scale);
            } else if (shape.kind == Kind::Ellipse) {
                ellipsePath(cr, where.mapStart(shape), number(shape, 2) * where.scale, number(shape, 3) * where.scale);
            } else if (shape.kind == Kind::Polygon) {
                // A ring that crosses itself is filled by the even-odd rule.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                pathThrough(cr, picture.pointsOf(shape), where);
                cairo_close_path(cr);
            }
            fillAndOutline(cr, shape, where);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        }
    }

    static void pathThrough(cairo_t* cr, std::span<const ShapePoint> points, const Placement& where) {
        bool first = true;
        for (const ShapePoint& xy : points) {
            const Point p = where.map(xy);
            if (first) cairo_move_to(cr, p.x, p.y);
            else cairo_line_to(cr, p.x, p.y);
            first = false;
        }
    }

    void addLine(const PictureDesc& picture, const PictureShape& shape, const Placement& where) {
        cairo_t* cr = layer();
        const float width = float(shape.widthOr(1.0)) * where.scale;
        pathThrough(cr, picture.pointsOf(shape), where);
        if (auto outline = shape.outlineColour()) {
            setColour(cr, *outline);
            cairo_set_line_width(cr, width + 2 * kLineOutlineMargin * where.scale);
            cairo_stroke_preserve(cr);
        }
        if (auto fill = shape.fillColour()) {
            setColour(cr, *fill);
            cairo_set_line_width(cr, width);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }

    void addText(const PictureDesc& picture, const PictureShape& shape, const Placement& where) {
        PictureText text;
        text.text = picture.wordOf(shape);
        if (text.text.empty()) return;
        endLayer();
        text.at = shape.has(PictureShape::At) ? where.mapStart(shape) : where.map(Point{});
        text.size = float(shape.sizeOr(24.0)) * where.scale;
        if (auto colour = shape.textColour()) text.colour = *colour;
        else if (auto fill = shape.fillColour()) text.colour = *fill;
        text.outline = shape.outlineColour();
        text.align = shape.align == PictureShape::Align::Left    ? TextAlign::Left
                     : shape.align == PictureShape::Align::Right ? TextAlign::Right
                                                                 : TextAlign::Center;
        out_.pieces.push_back({PictureRaster::Kind::Text, out_.texts.size()});
        out_.texts.push_back(std::move(text));
    }

    const AssetLibrary& assets_;
    float pixelsX_, pixelsY_;
    PictureFlip flip_;
    PictureRaster& out_;
    Surface recording_;
    Context context_;
};

}  // namespace

namespace {

// A row as cairo left it, in one pass: the colours divided out of the alpha
// only where a pixel is partly covered, and the row's longest run of opaque
// pixels [begin, end) found on the way. Four pixels at a time where they
// are all opaque or all clear, as most of a picture's are.
std::pair<int, int> finishRow(std::uint32_t* line, int width) {
    int runBegin = 0, bestBegin = 0, bestEnd = 0;
    const auto notOpaque = [&runBegin, &bestBegin, &bestEnd](int at) {
        if (at - runBegin > bestEnd - bestBegin) bestBegin = runBegin, bestEnd = at;
        runBegin = at + 1;
    };
    const auto finish = [line, &notOpaque](int at) {
        const std::uint32_t a = line[at] >> 24;
        if (a == 255) return;
        if (a != 0) line[at] = straightAlpha(line[at]);
        notOpaque(at);
    };
    int i = 0;
    for (; i + 4 <= width; i += 4) {
        if (((line[i] & line[i + 1] & line[i + 2] & line[i + 3]) >> 24) == 255) continue;
        if (((line[i] | line[i + 1] | line[i + 2] | line[i + 3]) >> 24) == 0) {
            notOpaque(i);  // the three after it end no longer run
            runBegin = i + 4;
            continue;
        }
        for (int j = i; j < i + 4; ++j) finish(j);
    }
    for (; i < width; ++i) finish(i);
    if (width - runBegin > bestEnd - bestBegin) bestBegin = runBegin, bestEnd = width;
    return {bestBegin, bestEnd};
}

}  // namespace

bool paintLayer(const PictureLayer& layer, int x, int y, int width, int height, std::uint32_t* pixels,
                OpaqueRuns* opaque) {
    if (!layer.shapes || width <= 0 || height <= 0) return false;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::fill(pixels, pixels + count, 0u);
    Surface image(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                      width, height, width * 4));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        Context cr(cairo_create(image.get()));
        cairo_translate(cr.get(), -x, -y);
        cairo_scale(cr.get(), layer.shrink, layer.shrink);
        cairo_set_source_surface(cr.get(), layer.shapes.get(), -layer.left, -layer.top);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(image.get());
    image.reset();
    const bool runs = opaque && width <= 0xFFFF;
    if (opaque) opaque->assign(std::size_t(height), {0, 0});
    for (int row = 0; row < height; ++row) {
        const std::pair<int, int> run = finishRow(pixels + std::size_t(row) * std::size_t(width), width);
        if (runs) (*opaque)[std::size_t(row)] = {std::uint16_t(run.first), std::uint16_t(run.second)};
    }
    return true;
}

OpaqueRuns opaqueRunsOf(const std::uint32_t* pixels, int width, int height) {
    OpaqueRuns runs(std::size_t(std::max(height, 0)), {0, 0});
    if (width > 0xFFFF) return runs;
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = pixels + std::size_t(row) * std::size_t(width);
        int runBegin = 0, bestBegin = 0, bestEnd = 0;
        for (int i = 0; i < width; ++i) {
            if ((line[i] >> 24) == 255) continue;
            if (i - runBegin > bestEnd - bestBegin) bestBegin = runBegin, bestEnd = i;
            runBegin = i + 1;
        }
        if (width - runBegin > bestEnd - bestBegin) bestBegin = runBegin, bestEnd = width;
        runs[std::size_t(row)] = {std::uint16_t(bestBegin), std::uint16_t(bestEnd)};
    }
    return runs;
}

namespace {

// What decides a shape's pixels: every number and colour it was given.
void addShape(Fingerprint& print, const PictureDesc& picture, const PictureShape& shape) {
    print.add(std::uint64_t(shape.kind)).add(std::uint64_t(shape.align)).add(std::uint64_t(shape.given));
    print.add(std::uint64_t(shape.fill)).add(std::uint64_t(shape.outline)).add(std::uint64_t(shape.colour));
    for (double n : shape.numbers) print.add(n);
    print.add(shape.width).add(shape.radius).add(shape.size).add(shape.scale);
    if (shape.kind == PictureShape::Kind::Text || shape.kind == PictureShape::Kind::Picture) {
        print.add(std::string_view(picture.wordOf(shape)));
        return;
    }
    print.add(std::uint64_t(shape.count));
    for (const ShapePoint& p : picture.pointsOf(shape)) print.add(p.x).add(p.y);
}

// The shapes, and those of each picture they nest, followed as the drawing
// follows them.
void addToFingerprint(Fingerprint& print, const PictureDesc& picture, const AssetLibrary& assets, int depth) {
    print.add(std::uint64_t(picture.shapes.size()));
    for (const PictureShape& shape : picture.shapes) addShape(print, picture, shape);
    for (const PictureShape& shape : picture.shapes) {
        if (shape.kind != PictureShape::Kind::Picture) continue;
        const PictureDesc* nested = assets.findPicture(picture.wordOf(shape));
        const bool drawn = nested && depth < kMaxNesting;
        print.add(std::uint64_t(drawn));
        if (drawn) addToFingerprint(print, *nested, assets, depth + 1);
    }
}

}  // namespace

std::uint64_t pictureFingerprint(const PictureDesc& picture, const AssetLibrary& assets) {
    // Bumped whenever the way shapes become pixels changes.
    constexpr std::uint64_t kPaintingVersion = 2;
    Fingerprint print;
    print.add(kPaintingVersion).add(std::uint64_t(cairo_version())).add(std::uint64_t(kMaxLayerSide));
    addToFingerprint(print, picture, assets, 0);
    return print.value();
}

PictureRaster rasterisePicture(const PictureDesc& picture, const AssetLibrary& assets, float pixelsX, float pixelsY,
                               PictureFlip flip) {
    PictureRaster out;
    if (!(pixelsX > 0) || !(pixelsY > 0)) return out;
    PictureDrawing drawing(assets, pixelsX, pixelsY, flip, out);
    drawing.add(picture, Placement{}, 0);
    drawing.finish();
    return out;
}

}  // namespace engine
