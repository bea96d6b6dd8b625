/*
 * Reads pictures, which are lists of simple shapes in JSON, into flat records, measures them and
 * writes the shapes back as JSON. There are two ways in: parsePicture takes a parsed document,
 * checks it whole and can say what is wrong, while readPictureQuickly pulls values straight from
 * the text and answers only yes or no. Both store points and words in lists shared by the whole
 * picture, and a shape holds its place in them. Both work out the bounds last, from the finished
 * shapes or from the size given.
 */
#include "platform/Picture.h"

#include "platform/JsonOutline.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// An empty side gives the other back unchanged, so an empty box can start a union without dragging
// the origin into it. For example {0, 0, 2, 2} with {5, 1, 1, 4} gives {0, 0, 6, 5}.
Rect Rect::united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    float x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<unsigned> parseColour(const std::string& text) {
    // The length counts the '#', so only six or eight digits pass, and eight fill 32 bits exactly.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
        else return std::nullopt;
        value = value * 16 + digit;
    }
    // The result is laid out as RRGGBBAA, and six digits get a full alpha: "#102030" becomes
    // 0x102030FF, while "#10203040" stays 0x10203040.
    return text.size() == 7 ? (value << 8) | 0xFFu : value;
}

// An estimate without a font: a one-byte character counts 0.55 of the size and a longer one the
// full size. "Aé" at size 20 is 11 + 20 = 31.
float textWidth(const std::string& utf8, float size) {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // Only the lead byte is looked at, and it tells how many bytes to step over. A sequence
        // cut short at the end just carries i past the size and ends the loop.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += length == 1 ? 0.55f * size : size;
        i += length;
    }
    return width;
}

namespace {

bool isNumber(const nlohmann::json& j) { return j.is_number(); }

// The count must match exactly, so the readers can index the list without looking at its length
// again.
bool numbers(const nlohmann::json& j, std::size_t count) {
    return j.is_array() && j.size() == count && std::all_of(j.begin(), j.end(), isNumber);
}

bool points(const nlohmann::json& j, std::size_t atLeast) {
    return j.is_array() && j.size() >= atLeast &&
           std::all_of(j.begin(), j.end(), [](const auto& p) { return numbers(p, 2); });
}

// These keys are checked whatever the kind of shape, and so is the width. The first complaint is
// returned, or nothing when all is well.
std::optional<std::string> checkColours(const nlohmann::json& shape) {
    for (const char* key : {"fill", "outline", "color"}) {
        if (!shape.contains(key)) continue;
        const auto& c = shape[key];
        if (!c.is_string() || !parseColour(c.get<std::string>()))
            return std::string("\"") + key + "\" must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"";
    }
    if (shape.contains("width") && !shape["width"].is_number()) return "\"width\" must be a number";
    return std::nullopt;
}

// What is wrong with one shape, if anything.
std::optional<std::string> checkShape(const nlohmann::json& shape) {
    if (!shape.is_object()) return "a shape must be an object";
    if (auto bad = checkColours(shape)) return bad;
    // The first key found in this order decides the kind, and the keys of other kinds are not
    // checked: a shape with both "rect" and "text" is a rect. shapeOf and QuickShape::fill test in
    // the same order and must be changed along with this one, or a shape could be checked as one
    // kind and read as another.
    if (shape.contains("rect")) {
        if (!numbers(shape["rect"], 4)) return "\"rect\" must be [x, y, w, h]";
        if (shape.contains("radius") && !shape["radius"].is_number()) return "\"radius\" must be a number";
    } else if (shape.contains("circle")) {
        if (!numbers(shape["circle"], 3)) return "\"circle\" must be [cx, cy, r]";
    } else if (shape.contains("ellipse")) {
        if (!numbers(shape["ellipse"], 4)) return "\"ellipse\" must be [cx, cy, rx, ry]";
    } else if (shape.contains("polygon")) {
        if (!points(shape["polygon"], 3)) return "\"polygon\" must be a list of at least three [x, y] points";
    } else if (shape.contains("line")) {
        if (!points(shape["line"], 2)) return "\"line\" must be a list of at least two [x, y] points";
    } else if (shape.contains("text")) {
        if (!shape["text"].is_string()) return "\"text\" must be a text";
        if (shape.contains("at") && !numbers(shape["at"], 2)) return "\"at\" must be [x, y]";
        if (shape.contains("size") && !shape["size"].is_number()) return "\"size\" must be a number";
        std::string align = shape.value("align", std::string("center"));
        if (align != "center" && align != "left" && align != "right")
            return "\"align\" must be \"center\", \"left\" or \"right\"";
    } else if (shape.contains("picture")) {
        if (!shape["picture"].is_string()) return "\"picture\" must name a picture";
        if (shape.contains("at") && !numbers(shape["at"], 2)) return "\"at\" must be [x, y]";
        if (shape.contains("scale") && !shape["scale"].is_number()) return "\"scale\" must be a number";
    } else {
        return "unknown shape (expected rect, circle, ellipse, polygon, line, text or picture)";
    }
    return std::nullopt;
}

// What is wrong with a picture's JSON, if anything.
std::optional<std::string> checkPicture(const nlohmann::json& json) {
    if (!json.is_object()) return "a picture must be an object with \"shapes\"";
    if (!json.contains("shapes") || !json["shapes"].is_array()) return "a picture needs a \"shapes\" list";
    const nlohmann::json& shapes = json["shapes"];
    // Shapes are counted from 0 in the message, and the first bad one ends the check.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (auto bad = checkShape(shapes[i])) return "shape " + std::to_string(i) + ": " + *bad;
    if (json.contains("size") && !numbers(json["size"], 2)) return "\"size\" must be [w, h]";
    return std::nullopt;
}

// The pad is added on every side: points (0, 0) and (10, 4) with a pad of 1 give {-1, -1, 12, 6}.
Rect pointsBox(std::span<const ShapePoint> points, float pad) {
    // The corners start inside out, so that the first point sets all four. Without a point they
    // would stay so; the readers ask for at least two in a line and three in a polygon.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const ShapePoint& p : points) {
        const float x = float(p.x), y = float(p.y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

// The box of one shape in single precision; a nested picture's is known
// only once the library is complete.
Rect shapeBox(const PictureDesc& picture, const PictureShape& shape) {
    using Kind = PictureShape::Kind;
    const auto n = [&](std::size_t i) { return float(shape.numbers[i]); };
    switch (shape.kind) {
    case Kind::Rect: return {n(0), n(1), n(2), n(3)};
    // The centre and radius become a corner and a side: [10, 5, 3] gives {7, 2, 6, 6}.
    case Kind::Circle: return {n(0) - n(2), n(1) - n(2), 2 * n(2), 2 * n(2)};
    case Kind::Ellipse: return {n(0) - n(2), n(1) - n(3), 2 * n(2), 2 * n(3)};
    case Kind::Polygon: return pointsBox(picture.pointsOf(shape), 0);
    // Half of the stroke lies on each side of the line, hence half the width as the pad.
    case Kind::Line: return pointsBox(picture.pointsOf(shape), float(shape.widthOr(1.0)) / 2);
    case Kind::Text: {
        const float size = float(shape.sizeOr(24.0));
        const float w = textWidth(picture.wordOf(shape), size);
        // Text without "at" sits at the origin. Its y is the middle of the line for every
        // alignment, while x is the left end, the middle or the right end. "Hi" at size 20 is 22
        // wide, so centred on the origin its box is {-11, -10, 22, 20}.
        const float x = shape.has(PictureShape::At) ? n(0) : 0, y = shape.has(PictureShape::At) ? n(1) : 0;
        const float left = shape.align == PictureShape::Align::Left    ? x
                           : shape.align == PictureShape::Align::Right ? x - w
                                                                       : x - w / 2;
        return {left, y - size / 2, w, size};
    }
    // Falls to the empty box below, which leaves the union in ownBounds as it was.
    case Kind::Picture: break;
    }
    return {};
}

// The box around the shapes, or the tap area the picture gives.
Rect ownBounds(const PictureDesc& picture, const std::optional<ShapePoint>& size) {
    // A given size replaces the shapes' box altogether, even where they reach beyond it, and is
    // centred on the origin: [100, 40] gives {-50, -20, 100, 40}.
    if (size) {
        const float w = float(size->x), h = float(size->y);
        return {-w / 2, -h / 2, w, h};
    }
    Rect bounds;
    for (const PictureShape& shape : picture.shapes) bounds = bounds.united(shapeBox(picture, shape));
    return bounds;
}

// A word of the picture, kept once however many shapes use it.
std::uint32_t wordIndex(PictureDesc& picture, std::string word) {
    // Words are only added at the end while a picture is read, so an index handed out earlier
    // stays right.
    const auto known = std::find(picture.words.begin(), picture.words.end(), word);
    if (known != picture.words.end()) return std::uint32_t(known - picture.words.begin());
    picture.words.push_back(std::move(word));
    return std::uint32_t(picture.words.size() - 1);
}

// Stops at the shorter of the two, so places the list does not reach keep their starting value.
void readNumbers(const nlohmann::json& list, PictureShape& shape) {
    for (std::size_t i = 0; i < list.size() && i < shape.numbers.size(); ++i) shape.numbers[i] = list[i].get<double>();
}

// A shape's points are one unbroken run in the picture's list, so they must all be added before
// the next shape is read. After a triangle, the next shape with points starts at first = 3.
void readPoints(const nlohmann::json& list, PictureShape& shape, PictureDesc& picture) {
    shape.first = std::uint32_t(picture.points.size());
    shape.count = std::uint32_t(list.size());
    for (const auto& xy : list) picture.points.push_back({xy[0].get<double>(), xy[1].get<double>()});
}

// A shape already checked by shapeBox, as plain numbers.
PictureShape shapeOf(const nlohmann::json& json, PictureDesc& picture) {
    PictureShape shape;
    auto colour = [&](const char* key, PictureShape::Key bit, std::uint32_t& into) {
        if (!json.contains(key)) return;
        // The bit records that the key was written, apart from its value, so that shapeJson writes
        // back only the keys that were given.
        shape.given |= bit;
        // Taken without a test, because checkColours has already parsed the same text with
        // success.
        into = *parseColour(json[key].get<std::string>());
    };
    auto number = [&](const char* key, PictureShape::Key bit, double& into) {
        if (!json.contains(key)) return;
        shape.given |= bit;
        into = json[key].get<double>();
    };
    colour("fill", PictureShape::Fill, shape.fill);
    colour("outline", PictureShape::Outline, shape.outline);
    colour("color", PictureShape::Colour, shape.colour);
    number("width", PictureShape::Width, shape.width);
    if (json.contains("rect")) {
        shape.kind = PictureShape::Kind::Rect;
        readNumbers(json["rect"], shape);
        number("radius", PictureShape::Radius, shape.radius);
    } else if (json.contains("circle")) {
        shape.kind = PictureShape::Kind::Circle;
        readNumbers(json["circle"], shape);
    } else if (json.contains("ellipse")) {
        shape.kind = PictureShape::Kind::Ellipse;
        readNumbers(json["ellipse"], shape);
    } else if (json.contains("polygon")) {
        shape.kind = PictureShape::Kind::Polygon;
        readPoints(json["polygon"], shape, picture);
    } else if (json.contains("line")) {
        shape.kind = PictureShape::Kind::Line;
        readPoints(json["line"], shape, picture);
    } else {
        const bool text = json.contains("text");
        shape.kind = text ? PictureShape::Kind::Text : PictureShape::Kind::Picture;
        // For a text or a nested picture, first is an index into the words, not into the points.
        shape.first = wordIndex(picture, json[text ? "text" : "picture"].get<std::string>());
        if (json.contains("at")) {
            shape.given |= PictureShape::At;
            readNumbers(json["at"], shape);
        }
        if (text) {
            number("size", PictureShape::Size, shape.size);
            if (json.contains("align")) {
                shape.given |= PictureShape::AlignKey;
                const std::string align = json["align"].get<std::string>();
                shape.align = align == "left"    ? PictureShape::Align::Left
                              : align == "right" ? PictureShape::Align::Right
                                                 : PictureShape::Align::Center;
            }
        } else {
            number("scale", PictureShape::Scale, shape.scale);
        }
    }
    return shape;
}

// A picture is kept for as long as the library: no room to spare in it.
void keepTight(PictureDesc& picture) {
    picture.shapes.shrink_to_fit();
    picture.points.shrink_to_fit();
    picture.words.shrink_to_fit();
}

void readShapes(const nlohmann::json& json, PictureDesc& out) {
    const nlohmann::json& shapes = json["shapes"];
    // All three lists are emptied together, since the shapes' indexes count from the start of the
    // points and words.
    out.shapes.clear();
    out.points.clear();
    out.words.clear();
    out.shapes.reserve(shapes.size());
    for (const auto& shape : shapes) out.shapes.push_back(shapeOf(shape, out));
    keepTight(out);
}

// The reverse of parseColour: a full alpha is left out by stopping at bit 8, so 0x102030FF gives
// "#102030" and 0x10203040 gives "#10203040".
std::string colourText(std::uint32_t rgba) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const bool opaque = (rgba & 0xFFu) == 0xFFu;
    std::string text = "#";
    for (int shift = 28; shift >= (opaque ? 8 : 0); shift -= 4) text += kDigits[(rgba >> shift) & 0xFu];
    return text;
}

// The reverse of shapeOf. The key naming the kind is always written, the others only when their
// bit is set, so defaults are not spelled out.
nlohmann::json shapeJson(const PictureDesc& picture, const PictureShape& shape) {
    using Kind = PictureShape::Kind;
    nlohmann::json out = nlohmann::json::object();
    const auto numbers = [&](std::size_t count) {
        return nlohmann::json(std::vector<double>(shape.numbers.begin(), shape.numbers.begin() + long(count)));
    };
    const auto points = [&] {
        nlohmann::json list = nlohmann::json::array();
        // The braces make a two-number array, so each point is written as [x, y].
        for (const ShapePoint& p : picture.pointsOf(shape)) list.push_back({p.x, p.y});
        return list;
    };
    if (shape.has(PictureShape::Fill)) out["fill"] = colourText(shape.fill);
    if (shape.has(PictureShape::Outline)) out["outline"] = colourText(shape.outline);
    if (shape.has(PictureShape::Colour)) out["color"] = colourText(shape.colour);
    if (shape.has(PictureShape::Width)) out["width"] = shape.width;
    if (shape.has(PictureShape::Radius)) out["radius"] = shape.radius;
    if (shape.has(PictureShape::At)) out["at"] = numbers(2);
    if (shape.has(PictureShape::Size)) out["size"] = shape.size;
    if (shape.has(PictureShape::Scale)) out["scale"] = shape.scale;
    if (shape.has(PictureShape::AlignKey))
        out["align"] = shape.align == PictureShape::Align::Left    ? "left"
                       : shape.align == PictureShape::Align::Right ? "right"
                                                                   : "center";
    switch (shape.kind) {
    case Kind::Rect: out["rect"] = numbers(4); break;
    case Kind::Circle: out["circle"] = numbers(3); break;
    case Kind::Ellipse: out["ellipse"] = numbers(4); break;
    case Kind::Polygon: out["polygon"] = points(); break;
    case Kind::Line: out["line"] = points(); break;
    case Kind::Text: out["text"] = picture.wordOf(shape); break;
    case Kind::Picture: out["picture"] = picture.wordOf(shape); break;
    }
    return out;
}

// The keys a shape may give, as the quick reader keeps where each value is.
constexpr std::array<std::string_view, 16> kShapeKeys = {"fill",    "outline", "color", "width", "rect",   "radius",
                                                         "circle",  "ellipse", "polygon", "line", "text",  "at",
                                                         "size",    "align",   "picture", "scale"};
// The order must be that of kShapeKeys, because a key's position there is used as its ShapeKey:
// "rect" is at 4 and kRect is 4. A key added to one must go into the same place in the other.
enum ShapeKey : std::size_t {
    kFill, kOutline, kColor, kWidth, kRect, kRadius, kCircle, kEllipse, kPolygon, kLine, kText, kAt, kSize, kAlign,
    kPicture, kScale
};

// A shape's JSON text read by where each of its keys' values begins (the
// last of a key given twice, as with the parser).
class QuickShape {
public:
    // The text must be the very one the JsonPull given to read works on, as the places noted there
    // are looked up in it again. Both text and picture are only referred to and must outlive this
    // reader.
    QuickShape(std::string_view text, PictureDesc& picture) : text_(text), picture_(picture) {}

    // Works in two passes, since keys come in any order and "at" may stand before the "text" it
    // belongs to. The first pass notes where each known value begins and skips it; fill then reads
    // the values that the kind calls for.
    bool read(JsonPull& in) {
        found_.fill(kNone);
        std::string key;
        if (!in.enter('{')) return false;
        while (in.member(key)) {
            const auto known = std::find(kShapeKeys.begin(), kShapeKeys.end(), key);
            // The place is taken before the value is skipped, and a repeated key overwrites the
            // earlier place.
            if (known != kShapeKeys.end()) found_[std::size_t(known - kShapeKeys.begin())] = in.at();
            if (!in.skip()) return false;
        }
        // By now the caller's reader stands behind the shape, and fill does not move it.
        return !in.failed() && fill();
    }

    // Holds the result only after read answers true, and the next read overwrites it.
    PictureShape shape;

private:
    static constexpr std::size_t kNone = std::size_t(-1);
    bool has(ShapeKey key) const { return found_[key] != kNone; }
    // A separate reader for each value, so values can be read in whatever order fill needs.
    JsonPull at(ShapeKey key) const { return JsonPull(text_, found_[key]); }

    bool colour(ShapeKey key, PictureShape::Key bit, std::uint32_t& into) {
        // A missing key is no error and leaves the default; only a value that cannot be used
        // answers false. The same holds for number below.
        if (!has(key)) return true;
        std::string text;
        JsonPull in = at(key);
        if (!in.string(text)) return false;
        const auto value = parseColour(text);
        if (!value) return false;
        shape.given |= bit;
        into = *value;
        return true;
    }
    bool number(ShapeKey key, PictureShape::Key bit, double& into) {
        if (!has(key)) return true;
        JsonPull in = at(key);
        shape.given |= bit;
        return in.number(into);
    }
    // Exactly `count` numbers into the shape's.
    bool numbers(ShapeKey key, std::size_t count) {
        JsonPull in = at(key);
        if (!in.enter('[')) return false;
        std::size_t read = 0;
        // The count is tested before the number is stored, so a list that is too long never writes
        // past its places. With a count of 2, [1, 2, 3] fails at the third element and [1] at the
        // final comparison.
        while (in.element())
            if (read >= count || !in.number(shape.numbers[read++])) return false;
        return !in.failed() && read == count;
    }
    bool points(ShapeKey key, std::size_t atLeast) {
        JsonPull in = at(key);
        if (!in.enter('[')) return false;
        shape.first = std::uint32_t(picture_.points.size());
        while (in.element()) {
            ShapePoint p;
            // The third call of element must find the end of the point, so [1, 2, 3] is refused
            // just like [1].
            if (!in.enter('[') || !in.element() || !in.number(p.x) || !in.element() || !in.number(p.y) ||
                in.element() || in.failed())
                return false;
            // Points go straight into the picture, even if the shape turns out bad later; a false
            // answer therefore spoils the whole picture, not just this shape.
            picture_.points.push_back(p);
        }
        shape.count = std::uint32_t(picture_.points.size() - shape.first);
        return !in.failed() && shape.count >= atLeast;
    }
    bool word(ShapeKey key) {
        std::string text;
        JsonPull in = at(key);
        if (!in.string(text)) return false;
        shape.first = wordIndex(picture_, std::move(text));
        return true;
    }

    // The shape as readShapes makes it, once checkShape would pass it.
    bool fill() {
        using Kind = PictureShape::Kind;
        // One QuickShape serves all the shapes of a picture, so without this the bits and values
        // of the one before would show through.
        shape = PictureShape{};
        if (!colour(kFill, PictureShape::Fill, shape.fill) || !colour(kOutline, PictureShape::Outline, shape.outline) ||
            !colour(kColor, PictureShape::Colour, shape.colour) || !number(kWidth, PictureShape::Width, shape.width))
            return false;
        if (has(kRect)) {
            shape.kind = Kind::Rect;
            return numbers(kRect, 4) && number(kRadius, PictureShape::Radius, shape.radius);
        }
        // The comma sets the kind first and then returns whether the numbers could be read.
        if (has(kCircle)) return shape.kind = Kind::Circle, numbers(kCircle, 3);
        if (has(kEllipse)) return shape.kind = Kind::Ellipse, numbers(kEllipse, 4);
        if (has(kPolygon)) return shape.kind = Kind::Polygon, points(kPolygon, 3);
        if (has(kLine)) return shape.kind = Kind::Line, points(kLine, 2);
        const bool text = has(kText);
        // None of the kinds was found, the case checkShape calls an unknown shape.
        if (!text && !has(kPicture)) return false;
        shape.kind = text ? Kind::Text : Kind::Picture;
        if (!word(text ? kText : kPicture)) return false;
        if (has(kAt)) {
            shape.given |= PictureShape::At;
            if (!numbers(kAt, 2)) return false;
        }
        if (!text) return number(kScale, PictureShape::Scale, shape.scale);
        if (!number(kSize, PictureShape::Size, shape.size)) return false;
        if (!has(kAlign)) return true;
        std::string align;
        JsonPull in = at(kAlign);
        if (!in.string(align)) return false;
        shape.given |= PictureShape::AlignKey;
        // "center" is accepted without setting anything, so it relies on PictureShape starting out
        // centred, as does a text with no "align".
        if (align == "left") shape.align = PictureShape::Align::Left;
        else if (align == "right") shape.align = PictureShape::Align::Right;
        else if (align != "center") return false;
        return true;
    }

    std::string_view text_;
    PictureDesc& picture_;
    std::array<std::size_t, kShapeKeys.size()> found_{};
};

// Expects the reader to stand at the list's value within the same text. On false the picture may
// be half filled and must not be used.
bool readShapesQuickly(std::string_view text, JsonPull& in, PictureDesc& out) {
    out.shapes.clear();
    out.points.clear();
    out.words.clear();
    if (!in.enter('[')) return false;
    QuickShape shape(text, out);
    while (in.element()) {
        if (!shape.read(in)) return false;
        out.shapes.push_back(shape.shape);
    }
    return !in.failed();
}

}  // namespace

// Nothing is written to out until the whole check has passed, so a picture that is refused leaves
// the old content in place.
std::optional<std::string> parsePicture(const nlohmann::json& json, PictureDesc& out) {
    if (auto bad = checkPicture(json)) return bad;
    readShapes(json, out);
    std::optional<ShapePoint> size;
    if (json.contains("size")) size = ShapePoint{json["size"][0].get<double>(), json["size"][1].get<double>()};
    out.bounds = ownBounds(out, size);
    return std::nullopt;
}

// A false answer gives no reason and may leave out partly overwritten; parsePicture is the one
// that can name the fault.
bool readPictureQuickly(std::string_view text, PictureDesc& out) {
    JsonPull in(text);
    if (!in.enter('{')) return false;
    // Tells a missing list, which is refused, from an empty one, which is fine.
    bool shapes = false;
    std::optional<ShapePoint> size;
    std::string key;
    while (in.member(key)) {
        if (key == "shapes") {
            if (!readShapesQuickly(text, in, out)) return false;
            shapes = true;
        } else if (key == "size") {
            ShapePoint wh;
            if (!in.enter('[') || !in.element() || !in.number(wh.x) || !in.element() || !in.number(wh.y) ||
                in.element() || in.failed())
                return false;
            // Only kept for now, because "size" may come before or after "shapes" and the bounds
            // need both.
            size = wh;
        } else if (!in.skip()) {
            return false;
        }
    }
    // Anything left after the closing brace also makes the text invalid.
    if (in.failed() || !in.atEnd() || !shapes) return false;
    keepTight(out);
    out.bounds = ownBounds(out, size);
    return true;
}

// Compares the whole text of a shape, not a part of it, and does not look into nested pictures.
bool PictureDesc::writes(std::string_view text) const {
    return std::any_of(shapes.begin(), shapes.end(), [&](const PictureShape& shape) {
        return shape.kind == PictureShape::Kind::Text && wordOf(shape) == text;
    });
}

// Gives the list alone, in drawing-list order; the picture's size and bounds are not part of it.
nlohmann::json shapesJson(const PictureDesc& picture) {
    nlohmann::json out = nlohmann::json::array();
    for (const PictureShape& shape : picture.shapes) out.push_back(shapeJson(picture, shape));
    return out;
}

}  // namespace engine
