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

Point rotated(Point v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Point normalized(Point v) {
    const float l = length(v);
    return l > 0 ? v * (1 / l) : Point{};
}

float signedArea(const std::vector<Point>& ring) {
    double twice = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Point& p = ring[i];
        const Point& q = ring[(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return float(twice / 2);
}

// Whether p lies inside or on the triangle abc, wound as `winding` says.
bool inTriangle(Point p, Point a, Point b, Point c, float winding) {
    return cross(b - a, p - a) * winding >= 0 && cross(c - b, p - b) * winding >= 0 &&
           cross(a - c, p - c) * winding >= 0;
}

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// The ring without repeated neighbours (and without a closing repeat).
std::vector<Point> withoutRepeats(const std::vector<Point>& points, bool closed) {
    std::vector<Point> out;
    out.reserve(points.size());
    for (const Point& p : points)
        if (out.empty() || length(p - out.back()) > 1e-6f) out.push_back(p);
    if (closed && out.size() > 1 && length(out.front() - out.back()) <= 1e-6f) out.pop_back();
    return out;
}

}  // namespace

TextAlign textAlignNamed(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    return TextAlign::Center;
}

// ---- triangulation: ear clipping ----

std::vector<int> triangulate(const std::vector<Point>& ring) {
    std::vector<int> triangles;
    if (ring.size() < 3) return triangles;
    const float area = signedArea(ring);
    if (area == 0) return triangles;
    const float winding = area > 0 ? 1.0f : -1.0f;

    std::vector<int> left(ring.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = int(i);

    while (left.size() > 3) {
        const std::size_t m = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const int prev = left[(i + m - 1) % m], cur = left[i], next = left[(i + 1) % m];
            const Point a = ring[prev], b = ring[cur], c = ring[next];
            const float turn = cross(b - a, c - b) * winding;
            const float scale = dot(b - a, b - a) + dot(c - b, c - b);
            if (std::abs(turn) <= 1e-7f * scale) {
                // A point on a straight edge adds nothing: drop it.
                left.erase(left.begin() + std::ptrdiff_t(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (int other : left) {
                if (other == prev || other == cur || other == next) continue;
                const Point p = ring[other];
                if (samePoint(p, a) || samePoint(p, b) || samePoint(p, c)) continue;
                if (inTriangle(p, a, b, c, winding)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {prev, cur, next});
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) {
            // Only a ring that crosses itself has no ear left: cover it with a fan.
            for (std::size_t i = 1; i + 1 < left.size(); ++i)
                triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
            return triangles;
        }
    }
    if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

// ---- building meshes ----

int MeshBuilder::add(Point p, Rgba colour) {
    mesh_.vertices.push_back({p, colour});
    return int(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(int i, int j, int k) { mesh_.indices.insert(mesh_.indices.end(), {i, j, k}); }

void MeshBuilder::fillPolygon(const std::vector<Point>& ring, Rgba colour) {
    const std::vector<int> triangles = triangulate(ring);
    if (triangles.empty()) return;
    const int first = int(mesh_.vertices.size());
    for (const Point& p : ring) add(p, colour);
    for (int i : triangles) mesh_.indices.push_back(first + i);
}

void MeshBuilder::fillConvex(const std::vector<Point>& ring, Rgba colour) {
    if (ring.size() < 3) return;
    const int first = int(mesh_.vertices.size());
    for (const Point& p : ring) add(p, colour);
    for (int i = 1; i + 1 < int(ring.size()); ++i) triangle(first, first + i, first + i + 1);
}

// Triangles from the centre over an arc that starts at the vertex `fromIndex`
// (in direction `from`), turns by `sweep` radians and ends at `toIndex`.
void MeshBuilder::fan(Point centre, Point from, float sweep, float radius, Rgba colour, int centreIndex,
                      int fromIndex, int toIndex) {
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (kPi / 8))));
    int previous = fromIndex;
    for (int k = 1; k < steps; ++k) {
        const int next = add(centre + rotated(from, sweep * float(k) / float(steps)) * radius, colour);
        triangle(centreIndex, previous, next);
        previous = next;
    }
    triangle(centreIndex, previous, toIndex);
}

void MeshBuilder::stroke(const std::vector<Point>& points, bool closed, float width, Rgba colour) {
    const std::vector<Point> p = withoutRepeats(points, closed);
    if (p.size() < 2 || width <= 0) return;
    if (p.size() == 2) closed = false;
    const float half = width / 2;
    const std::size_t n = p.size();
    const std::size_t segments = closed ? n : n - 1;

    std::vector<Point> direction(segments), normal(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        direction[i] = normalized(p[(i + 1) % n] - p[i]);
        normal[i] = {-direction[i].y, direction[i].x};  // to the left of the way the stroke goes
    }
    struct Edge {
        int left = 0, right = 0;
    };
    std::vector<Edge> starts(segments), ends(segments);
    constexpr std::size_t kNone = std::size_t(-1);

    for (std::size_t v = 0; v < n; ++v) {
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
                fan(at, side, kPi, half, colour, centre, edge.left, edge.right);
            } else {
                ends[in] = edge;
                fan(at, side * -1, kPi, half, colour, centre, edge.right, edge.left);
            }
            continue;
        }
        if (dot(direction[in], direction[out]) > kMitreCosine) {
            const Point mitre = normalized(normal[in] + normal[out]);
            const float reach = half / std::max(dot(mitre, normal[in]), 0.5f);
            ends[in] = starts[out] = Edge{add(at + mitre * reach, colour), add(at - mitre * reach, colour)};
            continue;
        }
        ends[in] = Edge{add(at + normal[in] * half, colour), add(at - normal[in] * half, colour)};
        starts[out] = Edge{add(at + normal[out] * half, colour), add(at - normal[out] * half, colour)};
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
}

// ---- shapes ----

int circleSegments(float radiusPixels) {
    if (radiusPixels <= kCurveTolerancePixels * 2) return 8;
    const float step = std::acos(1 - kCurveTolerancePixels / radiusPixels);
    int n = int(std::ceil(kPi / step));
    n = std::clamp(n, 8, 128);
    return (n + 3) / 4 * 4;  // whole quarters, for rounded corners
}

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

std::vector<Point> ellipseRing(float cx, float cy, float rx, float ry, int circleSegmentCount) {
    std::vector<Point> ring(std::size_t(std::max(3, circleSegmentCount)));
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const float angle = 2 * kPi * float(k) / float(ring.size());
        ring[k] = {cx + rx * std::cos(angle), cy + ry * std::sin(angle)};
    }
    return ring;
}

namespace {

std::optional<Rgba> colourAt(const nlohmann::json& shape, const char* key) {
    if (!shape.contains(key) || !shape[key].is_string()) return std::nullopt;
    return parseColour(shape[key].get<std::string>());
}

float number(const nlohmann::json& j, std::size_t i) { return j[i].get<float>(); }

// Where a nested picture sits in its host: its units scaled, then moved.
struct Placement {
    Point at;
    float scale = 1;
    Point map(Point p) const { return at + p * scale; }
    Point map(const nlohmann::json& xy) const { return map(Point{number(xy, 0), number(xy, 1)}); }
};

class PictureTessellation {
public:
    PictureTessellation(const AssetLibrary& assets, float pixelsPerUnit, PictureMesh& mesh)
        : assets_(assets), pixelsPerUnit_(pixelsPerUnit), mesh_(mesh), builder_(mesh) {}

    void add(const PictureDesc& picture, Placement where, int depth) {
        for (const auto& shape : picture.shapes) addShape(shape, where, depth);
    }

private:
    int segmentsFor(float radius, const Placement& where) const {
        return circleSegments(radius * where.scale * pixelsPerUnit_);
    }

    void filledRing(const nlohmann::json& shape, const std::vector<Point>& ring, bool convex, const Placement& where) {
        if (auto fill = colourAt(shape, "fill")) {
            if (convex) builder_.fillConvex(ring, *fill);
            else builder_.fillPolygon(ring, *fill);
        }
        if (auto outline = colourAt(shape, "outline"))
            builder_.stroke(ring, true, shape.value("width", kDefaultOutlineWidth) * where.scale, *outline);
    }

    void addShape(const nlohmann::json& shape, const Placement& where, int depth) {
        if (shape.contains("rect")) {
            const auto& r = shape["rect"];
            const Point corner = where.map(Point{number(r, 0), number(r, 1)});
            const float radius = shape.value("radius", 0.0f) * where.scale;
            filledRing(shape,
                       roundedRectRing(corner.x, corner.y, number(r, 2) * where.scale, number(r, 3) * where.scale,
                                       radius, circleSegments(radius * pixelsPerUnit_)),
                       true, where);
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
            if (!inner || depth >= kMaxNesting) return;
            const Point at = shape.contains("at") ? where.map(shape["at"]) : where.map(Point{});
            add(*inner, Placement{at, where.scale * shape.value("scale", 1.0f)}, depth + 1);
        }
    }

    std::vector<Point> points(const nlohmann::json& list, const Placement& where) const {
        std::vector<Point> out;
        out.reserve(list.size());
        for (const auto& xy : list) out.push_back(where.map(xy));
        return out;
    }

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
        if (auto colour = colourAt(shape, "color")) text.colour = *colour;
        else if (auto fill = colourAt(shape, "fill")) text.colour = *fill;
        text.outline = colourAt(shape, "outline");
        text.align = textAlignNamed(shape.value("align", std::string("center")));
        text.indicesBefore = mesh_.indices.size();
        mesh_.texts.push_back(std::move(text));
    }

    const AssetLibrary& assets_;
    float pixelsPerUnit_;
    PictureMesh& mesh_;
    MeshBuilder builder_;
};

}  // namespace

PictureMesh tessellatePicture(const PictureDesc& picture, const AssetLibrary& assets, float pixelsPerUnit) {
    PictureMesh mesh;
    PictureTessellation(assets, pixelsPerUnit, mesh).add(picture, Placement{}, 0);
    return mesh;
}

int PictureMeshCache::detailLevel(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return -30;
    return std::clamp(int(std::ceil(std::log2(pixelsPerUnit))), -30, 30);
}

const PictureMesh& PictureMeshCache::mesh(const PictureDesc& picture, float pixelsPerUnit) {
    const int level = detailLevel(pixelsPerUnit);
    auto key = std::make_pair(&picture, level);
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return found->second;
    return meshes_.emplace(key, tessellatePicture(picture, assets_, std::ldexp(1.0f, level))).first->second;
}

}  // namespace engine
