/*
 * Turns the JSON shapes of a picture into a mesh of coloured triangles, plain boxes and texts,
 * split into pieces with bounds that are kept in drawing order. A walk over the shapes places each
 * one by an offset and a scale, follows nested pictures, and makes rings of points for the curved
 * ones. The mesh builder fills or strokes those rings: vertices and indices are appended between a
 * begin and an end call, and the end call records them as a piece or adds them to the last one.
 * The cache at the end keeps one mesh for each picture and power-of-two level of detail.
 */
#include "platform/sdl/Tessellator.h"

#include "platform/Assets.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// How far a curve's straight pieces may stray from the true curve, in screen pixels.
constexpr float kCurveTolerancePixels = 0.25f;
// Outlines the art asks for without saying how wide: soft and dark, about 3 px at 720p.
constexpr float kDefaultOutlineWidth = 3;
// A line's outline shows this far beyond each side of the line.
constexpr float kLineOutlineMargin = 2;
// Gentler corners than this are mitred; sharper ones get a round join.
const float kMitreCosine = std::cos(30 * kPi / 180);
// Pictures may nest; a loop of them (a uses b uses a) stops here.
constexpr int kMaxNesting = 8;

// Positive radians turn counter-clockwise with y up: (1, 0) turned by kPi / 2 gives (0, 1).
Point rotated(Point v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero vector stays zero, so no division by zero reaches the vertices.
Point normalized(Point v) {
    const float l = length(v);
    return l > 0 ? v * (1 / l) : Point{};
}

// The ring without repeated neighbours (and without a closing repeat).
std::vector<Point> withoutRepeats(const std::vector<Point>& points, bool closed) {
    std::vector<Point> out;
    out.reserve(points.size());
    // Each point is measured against the last one kept, not its neighbour in the input, so a run
    // of tiny steps collapses until it has really moved. Without this a stroke would get segments
    // with no direction.
    for (const Point& p : points)
        if (out.empty() || length(p - out.back()) > 1e-6f) out.push_back(p);
    if (closed && out.size() > 1 && length(out.front() - out.back()) <= 1e-6f) out.pop_back();
    return out;
}

}  // namespace

// An unknown name counts as centred.
TextAlign textAlignNamed(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}

// ---- triangulation: slabs ----

namespace {

// The ring cut into slabs between the heights of its corners (x and y
// swapped when `across`); in each slab the inside lies between pairs of
// edges (even-odd), one trapezoid a pair. Triangles of a trapezoid are as
// thin as the slab, which keeps a software rasteriser's scanning short.
struct Trapezoid {
    float low, high;               // the slab
    float lowStart, lowEnd;        // the inside along its lower side
    float highStart, highEnd;      // and along its upper side
};

// The triangle (0, 0), (4, 0), (0, 4) has the heights 0 and 4, so it is a single slab. Its flat
// edge is skipped, the other two cross at middles 0 and 2, and the one trapezoid runs from 0 to 4
// along its lower side and shrinks to a point at the top.
std::vector<Trapezoid> slabs(const std::vector<Point>& ring, bool across) {
    auto along = [across](Point p) { return across ? p.x : p.y; };
    auto side = [across](Point p) { return across ? p.y : p.x; };
    std::vector<float> heights;
    for (const Point& p : ring) heights.push_back(along(p));
    std::sort(heights.begin(), heights.end());
    // Equal heights would make slabs of no thickness.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

    struct Crossing {
        float low, high, middle;
    };
    std::vector<Trapezoid> out;
    std::vector<Crossing> crossings;
    for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
        const float low = heights[k], high = heights[k + 1], middle = (low + high) / 2;
        crossings.clear();
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            Point a = ring[i], b = ring[(i + 1) % n];
            if (along(a) > along(b)) std::swap(a, b);
            // An edge counts only if it spans the whole slab. That also drops edges lying along a
            // slab line, so the division below never has a zero divisor.
            if (along(a) > low || along(b) < high) continue;  // corners only fall on slab lines
            auto at = [&](float h) { return side(a) + (side(b) - side(a)) * (h - along(a)) / (along(b) - along(a)); };
            crossings.push_back({at(low), at(high), at(middle)});
        }
        // Edges that meet in a corner tie on the slab line itself; halfway up the slab they are
        // apart, so the order there is the true one.
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& x, const Crossing& y) { return x.middle < y.middle; });
        // A closed ring crosses any slab an even number of times, so crossings pair up as entering
        // and leaving the inside.
        for (std::size_t c = 0; c + 1 < crossings.size(); c += 2)
            out.push_back({low, high, crossings[c].low, crossings[c + 1].low, crossings[c].high, crossings[c + 1].high});
    }
    return out;
}

}  // namespace

// Gives three points for each triangle, with no sharing of corners, and nothing for fewer than
// three points. The ring may be concave.
std::vector<Point> triangulate(const std::vector<Point>& ring) {
    std::vector<Point> corners;
    if (ring.size() < 3) return corners;
    // Whichever way cuts the ring into fewer pieces: a landscape's long wavy
    // skyline goes into upright strips, a tall tower into flat ones.
    std::vector<Trapezoid> flat = slabs(ring, false), upright = slabs(ring, true);
    const bool across = upright.size() < flat.size();
    const std::vector<Trapezoid>& pieces = across ? upright : flat;
    // Swaps the axes back for upright strips. That mirrors the trapezoid, so strips wind the
    // opposite way to flat pieces, and a mesh can hold both windings.
    auto point = [across](float side, float along) { return across ? Point{along, side} : Point{side, along}; };
    for (const Trapezoid& t : pieces) {
        const Point a = point(t.lowStart, t.low), b = point(t.lowEnd, t.low), c = point(t.highEnd, t.high),
                    d = point(t.highStart, t.high);
        // A trapezoid that narrows to a point on one side needs only one triangle; the other would
        // have no area.
        if (t.lowEnd > t.lowStart) corners.insert(corners.end(), {a, b, c});
        if (t.highEnd > t.highStart) corners.insert(corners.end(), {a, c, d});
    }
    return corners;
}

// ---- building meshes ----

int MeshBuilder::add(Point p, Rgba colour) {
    // The index counts from the start of the whole mesh, not of the current piece.
    mesh_.vertices.push_back({p, colour});
    return int(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(int i, int j, int k) { mesh_.indices.insert(mesh_.indices.end(), {i, j, k}); }

// Marks where the next piece starts. There is one pair of marks, so begin and end calls must
// alternate and cannot nest.
void MeshBuilder::beginTriangles() {
    pieceVertices_ = mesh_.vertices.size();
    pieceIndices_ = mesh_.indices.size();
}

namespace {

// Covers the vertices from `from` to the end. With none there the box comes out inside out, so
// callers need at least one.
Rect boxAround(const std::vector<MeshVertex>& vertices, std::size_t from) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = from; i < vertices.size(); ++i) {
        const Point p = vertices[i].at;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float areaOf(const Rect& r) { return std::max(r.w, 0.0f) * std::max(r.h, 0.0f); }

// Pieces close together draw as one: fewer pieces to check, and a shape's
// outline goes with its fill. Pieces far apart stay apart, so that each can
// be skipped when it is off the screen.
bool worthJoining(const MeshPiece& earlier, const Rect& later) {
    const Rect both = earlier.bounds.united(later);
    // Two 10 x 10 boxes that touch span 200 against a limit of 300 and are joined; 20 apart they
    // span 400 and stay separate. The small addend lets pieces without any area join.
    return areaOf(both) <= 1.5f * (areaOf(earlier.bounds) + areaOf(later)) + 1e-6f;
}

}  // namespace

// Everything appended since beginTriangles becomes one piece; if no triangle was added, nothing is
// recorded.
void MeshBuilder::endTriangles(Rgba colour) {
    if (mesh_.indices.size() == pieceIndices_) return;
    MeshPiece piece;
    piece.firstVertex = pieceVertices_;
    piece.vertexCount = mesh_.vertices.size() - pieceVertices_;
    piece.firstIndex = pieceIndices_;
    piece.indexCount = mesh_.indices.size() - pieceIndices_;
    piece.bounds = boxAround(mesh_.vertices, pieceVertices_);
    piece.opaque = alpha(colour) == 255;
    if (!mesh_.pieces.empty()) {
        MeshPiece& last = mesh_.pieces.back();
        // Only the last piece may grow, which keeps the drawing order. It must end exactly where
        // the new one starts, as a piece is one unbroken range of vertices and of indices, and the
        // opacity must match because one flag speaks for all its triangles.
        if (last.kind == MeshPiece::Kind::Triangles && last.opaque == piece.opaque &&
            last.firstVertex + last.vertexCount == piece.firstVertex &&
            last.firstIndex + last.indexCount == piece.firstIndex && worthJoining(last, piece.bounds)) {
            last.vertexCount += piece.vertexCount;
            last.indexCount += piece.indexCount;
            last.bounds = last.bounds.united(piece.bounds);
            return;
        }
    }
    mesh_.pieces.push_back(piece);
}

// Takes concave rings too, at the price of three separate vertices for each triangle.
void MeshBuilder::fillPolygon(const std::vector<Point>& ring, Rgba colour) {
    beginTriangles();
    for (const Point& corner : triangulate(ring)) mesh_.indices.push_back(add(corner, colour));
    endTriangles(colour);
}

// Boxes live in their own list, and the piece holds the index there. An empty area adds no piece.
void MeshBuilder::fillBox(const Rect& area, Rgba colour) {
    if (area.empty()) return;
    MeshPiece piece;
    piece.kind = MeshPiece::Kind::Box;
    piece.item = mesh_.boxes.size();
    piece.bounds = area;
    piece.opaque = alpha(colour) == 255;
    mesh_.boxes.push_back({area, colour});
    mesh_.pieces.push_back(piece);
}

void MeshBuilder::text(MeshText text) {
    MeshPiece piece;
    piece.kind = MeshPiece::Kind::Text;
    piece.item = mesh_.texts.size();
    // The bounds are an estimate from the text's width and size, centred on the anchor's height. A
    // right-aligned text of size 20 and width 100 at (0, 0) gets the box from (-100, -14), 100
    // wide and 28 high. They must be worked out before the text is moved away below.
    const float w = textWidth(text.text, text.size), h = text.size * 1.4f;
    const float left = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? -w : -w / 2;
    piece.bounds = {text.at.x + left, text.at.y - h / 2, w, h};
    mesh_.texts.push_back(std::move(text));
    mesh_.pieces.push_back(piece);
}

// From the lowest corner up both sides at once, so that every triangle spans
// one thin slab of the shape. A software rasteriser scans each triangle's
// box: a fan of long slivers would scan the shape many times over.
void MeshBuilder::fillConvex(const std::vector<Point>& ring, Rgba colour) {
    // The corners are shared, one vertex each, and the triangles are only right if the ring is
    // convex.
    const int n = int(ring.size());
    if (n < 3) return;
    beginTriangles();
    const int first = int(mesh_.vertices.size());
    for (const Point& p : ring) add(p, colour);
    int lowest = 0;
    for (int i = 1; i < n; ++i)
        if (ring[std::size_t(i)].y < ring[std::size_t(lowest)].y) lowest = i;
    auto next = [n](int i) { return (i + 1) % n; };
    auto previous = [n](int i) { return (i + n - 1) % n; };
    int up = next(lowest), down = previous(lowest);
    triangle(first + lowest, first + up, first + down);
    // Each round adds the lower of the two next corners, so n corners give n - 2 triangles. For
    // the square (0, 0), (1, 0), (1, 1), (0, 1) the first triangle takes corners 0, 1 and 3, and
    // one round adds corner 2.
    for (int taken = 3; taken < n; ++taken) {
        const int upNext = next(up), downNext = previous(down);
        if (ring[std::size_t(upNext)].y <= ring[std::size_t(downNext)].y) {
            triangle(first + up, first + down, first + upNext);
            up = upNext;
        } else {
            triangle(first + up, first + down, first + downNext);
            down = downNext;
        }
    }
    endTriangles(colour);
}

// Triangles from the centre over an arc that starts at the vertex `fromIndex`
// (in direction `from`), turns by `sweep` radians and ends at `toIndex`.
void MeshBuilder::fan(Point centre, Point from, float sweep, float radius, Rgba colour, int centreIndex,
                      int fromIndex, int toIndex) {
    // No step turns more than an eighth of a half circle: a round cap takes 8 triangles, a right
    // angle 4. `from` must have length 1, as it is multiplied by the radius.
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (kPi / 8))));
    int previous = fromIndex;
    for (int k = 1; k < steps; ++k) {
        const int next = add(centre + rotated(from, sweep * float(k) / float(steps)) * radius, colour);
        triangle(centreIndex, previous, next);
        previous = next;
    }
    // Ends on a vertex that is already there, so the arc meets the stroke's edge without a gap.
    triangle(centreIndex, previous, toIndex);
}

// Lays an edge across the line at both ends of each segment, fills caps and corners, then spans
// each segment between its two edges. A line with fewer than two distinct points, or without
// width, adds nothing.
void MeshBuilder::stroke(const std::vector<Point>& points, bool closed, float width, Rgba colour) {
    const std::vector<Point> p = withoutRepeats(points, closed);
    if (p.size() < 2 || width <= 0) return;
    beginTriangles();
    // A ring of two points would run back over itself, so it is drawn as an open line with caps.
    if (p.size() == 2) closed = false;
    const float half = width / 2;
    const std::size_t n = p.size();
    const std::size_t segments = closed ? n : n - 1;

    std::vector<Point> direction(segments), normal(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        direction[i] = normalized(p[(i + 1) % n] - p[i]);
        normal[i] = {-direction[i].y, direction[i].x};  // to the left of the way the stroke goes
    }
    // The vertices on either side of the line at one end of a segment, as seen along its
    // direction.
    struct Edge {
        int left = 0, right = 0;
    };
    std::vector<Edge> starts(segments), ends(segments);
    constexpr std::size_t kNone = std::size_t(-1);

    for (std::size_t v = 0; v < n; ++v) {
        // The segments that arrive at and leave point v. In a closed ring of 4, point 0 has in = 3
        // and out = 0; in an open line of 3 points, the last has in = 1 and no out.
        const std::size_t in = closed ? (v + segments - 1) % segments : (v == 0 ? kNone : v - 1);
        const std::size_t out = closed ? v : (v < segments ? v : kNone);
        const Point at = p[v];
        if (in == kNone || out == kNone) {
            // An end of an open line: a round cap around its far side.
            const Point side = normal[in == kNone ? out : in];
            const Edge edge{add(at + side * half, colour), add(at - side * half, colour)};
            const int centre = add(at, colour);
            if (in == kNone) {
                starts[out] = edge;
                // Turning the left side by half a circle counter-clockwise sweeps backwards, away
                // from the line. At the other end the sweep starts from the right side, so that it
                // goes forwards.
                fan(at, side, kPi, half, colour, centre, edge.left, edge.right);
            } else {
                ends[in] = edge;
                fan(at, side * -1, kPi, half, colour, centre, edge.right, edge.left);
            }
            continue;
        }
        if (dot(direction[in], direction[out]) > kMitreCosine) {
            const Point mitre = normalized(normal[in] + normal[out]);
            // The joint edge is lengthened to keep the stroke's width: a turn of 20 degrees gives
            // half / cos(10 degrees), about 1.5 percent more. Both segments then share the same
            // two vertices.
            const float reach = half / std::max(dot(mitre, normal[in]), 0.5f);
            ends[in] = starts[out] = Edge{add(at + mitre * reach, colour), add(at - mitre * reach, colour)};
            continue;
        }
        ends[in] = Edge{add(at + normal[in] * half, colour), add(at - normal[in] * half, colour)};
        starts[out] = Edge{add(at + normal[out] * half, colour), add(at - normal[out] * half, colour)};
        // The signed turn, positive to the left. From (1, 0) to (0, 1) it is kPi / 2, and the fan
        // goes from the right side of the first segment to the right side of the second.
        const float sweep = std::atan2(cross(normal[in], normal[out]), dot(normal[in], normal[out]));
        const int centre = add(at, colour);
        // The corner bulges out on the side away from the turn; the inner side overlaps.
        if (cross(direction[in], direction[out]) > 0)
            fan(at, normal[in] * -1, sweep, half, colour, centre, ends[in].right, starts[out].right);
        else
            fan(at, normal[in], sweep, half, colour, centre, ends[in].left, starts[out].left);
    }
    for (std::size_t i = 0; i < segments; ++i) {
        triangle(starts[i].left, starts[i].right, ends[i].right);
        triangle(starts[i].left, ends[i].right, ends[i].left);
    }
    endTriangles(colour);
}

// ---- shapes ----

int circleSegments(float radiusPixels) {
    // This also keeps the argument of acos below in range, at 0.5 or more.
    if (radiusPixels <= kCurveTolerancePixels * 2) return 8;
    // A straight piece strays furthest at its middle, by radius * (1 - cos(half its angle)), so
    // `step` is half the angle of a piece. A radius of 100 pixels gives about 0.0707, hence 45
    // pieces, rounded up to 48.
    const float step = std::acos(1 - kCurveTolerancePixels / radiusPixels);
    int n = int(std::ceil(kPi / step));
    n = std::clamp(n, 8, 128);
    return (n + 3) / 4 * 4;  // whole quarters, for rounded corners
}

// Runs counter-clockwise with y up, starting at the bottom right, with the same number of points
// for each round corner. addRect cuts the ring into quarters and relies on this order. Without a
// radius there are just the four corners.
std::vector<Point> roundedRectRing(float x, float y, float w, float h, float radius, int circleSegmentCount) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (radius <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const int quarter = std::max(1, circleSegmentCount / 4);
    const Point centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
                              {x + radius, y + h - radius}, {x + radius, y + radius}};
    std::vector<Point> ring;
    ring.reserve(std::size_t(4 * (quarter + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = (float(corner) - 1) * kPi / 2;  // the bottom-right corner starts pointing down
        for (int k = 0; k <= quarter; ++k) {
            const float angle = start + kPi / 2 * float(k) / float(quarter);
            ring.push_back({centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
        }
    }
    return ring;
}

// Starts at the rightmost point and does not repeat it at the end.
std::vector<Point> ellipseRing(float cx, float cy, float rx, float ry, int circleSegmentCount) {
    std::vector<Point> ring(std::size_t(std::max(3, circleSegmentCount)));
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const float angle = 2 * kPi * float(k) / float(ring.size());
        ring[k] = {cx + rx * std::cos(angle), cy + ry * std::sin(angle)};
    }
    return ring;
}

namespace {

// A missing or non-string entry means no colour, and callers then leave out that fill or outline.
std::optional<Rgba> colourAt(const nlohmann::json& shape, const char* key) {
    if (!shape.contains(key) || !shape[key].is_string()) return std::nullopt;
    return parseColour(shape[key].get<std::string>());
}

// The element must exist: nlohmann does not check the index of a const array.
float number(const nlohmann::json& j, std::size_t i) { return j[i].get<float>(); }

// Where a nested picture sits in its host: its units scaled, then moved.
struct Placement {
    Point at;
    float scale = 1;
    // With `at` (10, 20) and scale 2, the point (3, 4) lands on (16, 28).
    Point map(Point p) const { return at + p * scale; }
    Point map(const nlohmann::json& xy) const { return map(Point{number(xy, 0), number(xy, 1)}); }
};

// Walks the shapes and writes into the mesh it was given, which must outlive it. Coordinates stay
// in the units of the outermost picture; pixelsPerUnit_ only decides how finely curves are cut.
class PictureTessellation {
public:
    PictureTessellation(const AssetLibrary& assets, float pixelsPerUnit, PictureMesh& mesh)
        : assets_(assets), pixelsPerUnit_(pixelsPerUnit), builder_(mesh) {}

    void add(const PictureDesc& picture, Placement where, int depth) {
        for (const auto& shape : picture.shapes) addShape(shape, where, depth);
    }

private:
    int segmentsFor(float radius, const Placement& where) const {
        return circleSegments(radius * where.scale * pixelsPerUnit_);
    }

    // The outline comes after the fill, as it is centred on the ring and half of it covers the
    // fill's edge. `convex` is the caller's promise, and selects the cheaper fill with shared
    // corners.
    void filledRing(const nlohmann::json& shape, const std::vector<Point>& ring, bool convex, const Placement& where) {
        if (auto fill = colourAt(shape, "fill")) {
            if (convex) builder_.fillConvex(ring, *fill);
            else builder_.fillPolygon(ring, *fill);
        }
        if (auto outline = colourAt(shape, "outline"))
            builder_.stroke(ring, true, shape.value("width", kDefaultOutlineWidth) * where.scale, *outline);
    }

    // The first key found decides the kind, in the order below; a shape with none of them adds
    // nothing.
    void addShape(const nlohmann::json& shape, const Placement& where, int depth) {
        if (shape.contains("rect")) {
            addRect(shape, where);
        } else if (shape.contains("circle")) {
            const auto& c = shape["circle"];
            const Point centre = where.map(c);
            const float radius = number(c, 2) * where.scale;
            filledRing(shape, ellipseRing(centre.x, centre.y, radius, radius, segmentsFor(number(c, 2), where)), true,
                       where);
        } else if (shape.contains("ellipse")) {
            const auto& e = shape["ellipse"];
            const Point centre = where.map(e);
            const float rx = number(e, 2), ry = number(e, 3);
            filledRing(shape,
                       ellipseRing(centre.x, centre.y, rx * where.scale, ry * where.scale,
                                   segmentsFor(std::max(rx, ry), where)),
                       true, where);
        } else if (shape.contains("polygon")) {
            filledRing(shape, points(shape["polygon"], where), false, where);
        } else if (shape.contains("line")) {
            addLine(shape, where);
        } else if (shape.contains("text")) {
            addText(shape, where);
        } else if (shape.contains("picture")) {
            const PictureDesc* inner = assets_.findPicture(shape["picture"].get<std::string>());
            // The outermost picture has depth 0, so up to 8 levels are drawn below it. An unknown
            // name is skipped too.
            if (!inner || depth >= kMaxNesting) return;
            const Point at = shape.contains("at") ? where.map(shape["at"]) : where.map(Point{});
            // Scales multiply down the nesting: 0.5 inside a host at 2 gives 1.
            add(*inner, Placement{at, where.scale * shape.value("scale", 1.0f)}, depth + 1);
        }
    }

    // A box with round corners fills as a box between two rounded ends.
    void addRect(const nlohmann::json& shape, const Placement& where) {
        const auto& r = shape["rect"];
        const Point corner = where.map(Point{number(r, 0), number(r, 1)});
        const float w = number(r, 2) * where.scale, h = number(r, 3) * where.scale;
        // A box of 100 x 40 that asks for radius 50 gets 20; its middle box then has no height and
        // the two ends meet.
        const float radius = std::clamp(shape.value("radius", 0.0f) * where.scale, 0.0f, std::min(w, h) / 2);
        const int segments = circleSegments(radius * pixelsPerUnit_);
        if (auto fill = colourAt(shape, "fill")) {
            builder_.fillBox({corner.x, corner.y + radius, w, h - 2 * radius}, *fill);
            if (radius > 0) {
                const std::vector<Point> ring = roundedRectRing(corner.x, corner.y, w, h, radius, segments);
                const std::size_t quarter = ring.size() / 4;
                // The ring runs bottom-right, top-right, top-left, bottom-left, a quarter each.
                std::vector<Point> bottom(ring.begin() + std::ptrdiff_t(3 * quarter), ring.end());
                // Bottom left followed by bottom right gives the lower end from left to right. Its
                // closing side is the lower edge of the middle box, so the parts meet without
                // overlapping.
                bottom.insert(bottom.end(), ring.begin(), ring.begin() + std::ptrdiff_t(quarter));
                builder_.fillConvex(bottom, *fill);
                builder_.fillConvex({ring.begin() + std::ptrdiff_t(quarter), ring.begin() + std::ptrdiff_t(3 * quarter)},
                                    *fill);
            }
        }
        if (auto outline = colourAt(shape, "outline"))
            builder_.stroke(roundedRectRing(corner.x, corner.y, w, h, radius, segments), true,
                            shape.value("width", kDefaultOutlineWidth) * where.scale, *outline);
    }

    std::vector<Point> points(const nlohmann::json& list, const Placement& where) const {
        std::vector<Point> out;
        out.reserve(list.size());
        for (const auto& xy : list) out.push_back(where.map(xy));
        return out;
    }

    // Here `width` is the line's own, not the outline's. The outline is a wider stroke laid first,
    // so that the fill leaves only its margins in sight: a line of width 4 at scale 1 gets an
    // outline of width 8.
    void addLine(const nlohmann::json& shape, const Placement& where) {
        const std::vector<Point> line = points(shape["line"], where);
        const float width = shape.value("width", 1.0f) * where.scale;
        if (auto outline = colourAt(shape, "outline"))
            builder_.stroke(line, false, width + 2 * kLineOutlineMargin * where.scale, *outline);
        if (auto fill = colourAt(shape, "fill")) builder_.stroke(line, false, width, *fill);
    }

    void addText(const nlohmann::json& shape, const Placement& where) {
        MeshText text;
        text.text = shape["text"].get<std::string>();
        if (text.text.empty()) return;
        text.at = shape.contains("at") ? where.map(shape["at"]) : where.map(Point{});
        text.size = shape.value("size", 24.0f) * where.scale;
        // `color` wins over `fill`; with neither, the text keeps its default colour.
        if (auto colour = colourAt(shape, "color")) text.colour = *colour;
        else if (auto fill = colourAt(shape, "fill")) text.colour = *fill;
        text.outline = colourAt(shape, "outline");
        text.align = textAlignNamed(shape.value("align", std::string("center")));
        builder_.text(std::move(text));
    }

    const AssetLibrary& assets_;
    float pixelsPerUnit_;
    MeshBuilder builder_;
};

}  // namespace

PictureMesh tessellatePicture(const PictureDesc& picture, const AssetLibrary& assets, float pixelsPerUnit) {
    PictureMesh mesh;
    PictureTessellation(assets, pixelsPerUnit, mesh).add(picture, Placement{}, 0);
    return mesh;
}

// Rounds the scale up to a power of two, given as its exponent: 3 gives level 2, 0.3 gives level
// -1.
int PictureMeshCache::detailLevel(float pixelsPerUnit) {
    // Written this way round so that a NaN ends up here as well as zero and negative scales.
    if (!(pixelsPerUnit > 0)) return -30;
    return std::clamp(int(std::ceil(std::log2(pixelsPerUnit))), -30, 30);
}

// The mesh is cut for the top of its level, 4 pixels a unit for anything above 2 up to 4, so
// curves are at least as fine as asked. The key holds the picture's address, not its content: a
// picture must stay in place and unchanged while its meshes are kept.
const PictureMesh& PictureMeshCache::mesh(const PictureDesc& picture, float pixelsPerUnit) {
    const int level = detailLevel(pixelsPerUnit);
    auto key = std::make_pair(&picture, level);
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return found->second;
    return meshes_.emplace(key, tessellatePicture(picture, assets_, std::ldexp(1.0f, level))).first->second;
}

}  // namespace engine
