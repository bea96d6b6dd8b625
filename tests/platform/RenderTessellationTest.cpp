// The window's pictures as triangles: polygons of every shape are covered
// exactly, strokes cover their band and nothing far from it, nested pictures
// land where they are placed, and meshes are made once per level of detail.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/Assets.h"
#include "platform/sdl/Tessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Taking the absolute value makes the result the same for either winding, so tests can add up
// triangles without caring which way they turn.
float triangleArea(Point a, Point b, Point c) { return std::abs(cross(b - a, c - a)) / 2; }

// Shoelace sum: each edge adds a signed cross product and the modulo closes the ring. A square of
// side 10 sums to 200 and gives 100. This is the true area only for a ring that doesn't cross
// itself.
float polygonArea(const std::vector<Point>& ring) {
    float twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) twice += cross(ring[i], ring[(i + 1) % ring.size()]);
    return std::abs(twice) / 2;
}

// Even-odd rule: whether p is inside the ring.
bool insideRing(const std::vector<Point>& ring, Point p) {
    bool inside = false;
    // Starting j at the last point makes the closing edge count as well. For an empty ring the
    // subtraction wraps, but the loop body never runs.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point a = ring[i], b = ring[j];
        // The two comparisons differ only if the edge passes through p's height, so a level edge
        // is skipped before its zero height could become a divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Each product tells on which side of an edge p lies. Mixed signs mean outside; a zero is neither
// sign, so a point on the border counts as inside, and both windings work.
bool inTriangle(Point p, Point a, Point b, Point c) {
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Looks at the geometry alone: the triangles first, then the boxes, which a mesh keeps apart from
// its indices. Colour, alpha and texts play no part, so a half-transparent shape covers as much as
// a solid one.
bool covered(const PictureMesh& mesh, Point p) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Point a = mesh.vertices[std::size_t(mesh.indices[i])].at;
        const Point b = mesh.vertices[std::size_t(mesh.indices[i + 1])].at;
        const Point c = mesh.vertices[std::size_t(mesh.indices[i + 2])].at;
        if (inTriangle(p, a, b, c)) return true;
    }
    for (const MeshBox& box : mesh.boxes)
        if (box.area.contains(p.x, p.y)) return true;
    return false;
}

// The area a software rasteriser scans: the boxes around the triangles.
float scannedArea(const std::vector<Point>& corners) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Point a = corners[i], b = corners[i + 1], c = corners[i + 2];
        // A triangle fills at most half of its box: legs of 10 and 10 give an area of 50 in a box
        // of 100. A perfect cut therefore still scans twice the polygon's area.
        area += (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
                (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
    }
    return area;
}

// Unrolls the indices into the flat list of three corners per triangle that triangulate also
// returns, so that scannedArea can measure both. The mesh's boxes are left out.
std::vector<Point> cornersOf(const PictureMesh& mesh) {
    std::vector<Point> out;
    for (int i : mesh.indices) out.push_back(mesh.vertices[std::size_t(i)].at);
    return out;
}

float boxArea(const Rect& r) { return r.w * r.h; }

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The ring doesn't repeat its first point at the end.
struct PolygonCase {
    const char* name;
    std::vector<Point> ring;
};

// The fixture adds nothing to the parameter. The plain TESTs with the same suite name don't use it
// and run once.
class Triangulation : public testing::TestWithParam<PolygonCase> {};

// The two checks work together: a gap makes the summed area too small and an overlap too large,
// while the centroid check catches a triangle outside the ring whose area might make up for a gap.
TEST_P(Triangulation, CoversThePolygonExactlyAndStaysInside) {
    const std::vector<Point>& ring = GetParam().ring;
    const std::vector<Point> corners = triangulate(ring);
    // Must hold before the loop, which reads corners i + 1 and i + 2 without a check of its own.
    ASSERT_EQ(corners.size() % 3, 0u);
    float area = 0;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const Point a = corners[i], b = corners[i + 1], c = corners[i + 2];
        area += triangleArea(a, b, c);
        const Point centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        EXPECT_TRUE(insideRing(ring, centroid)) << "a triangle pokes out at " << centroid.x << "," << centroid.y;
    }
    // The tolerance grows with the shape, because float rounding does too: the square of 100 may
    // be off by 0.1, the letter L of 600 by 0.6.
    EXPECT_NEAR(area, polygonArea(ring), 1e-3f * polygonArea(ring));
}

// The same points in the opposite winding, so a case can show that triangulate accepts both
// directions.
std::vector<Point> reversed(std::vector<Point> ring) { return {ring.rbegin(), ring.rend()}; }

// Tips and inner corners alternate, so every second corner is reflex and can't be cut off as an
// ear at the start.
const std::vector<Point> kStar = {{0, 50},   {12, 16},  {48, 16},  {19, -6},  {30, -40},
                                  {0, -19},  {-30, -40}, {-19, -6}, {-48, 16}, {-12, 16}};
const std::vector<Point> kLetterL = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}};
// A comb: three deep notches, so most corners are not ears.
const std::vector<Point> kComb = {{0, 0},  {50, 0},  {50, 30}, {40, 30}, {40, 5}, {30, 5},
                                  {30, 30}, {20, 30}, {20, 5}, {10, 5},  {10, 30}, {0, 30}};

// Each shape is reported under its own name, with Render as the prefix. In the last case (5, 0)
// and (10, 5) lie on straight edges, where cutting off the corner would give a triangle without
// area.
INSTANTIATE_TEST_SUITE_P(
    Render, Triangulation,
    testing::Values(PolygonCase{"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                    PolygonCase{"squareClockwise", reversed({{0, 0}, {10, 0}, {10, 10}, {0, 10}})},
                    PolygonCase{"star", kStar}, PolygonCase{"starClockwise", reversed(kStar)},
                    PolygonCase{"letterL", kLetterL}, PolygonCase{"comb", kComb},
                    PolygonCase{"pointsOnStraightEdges", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Too few points or no area must give an empty list. For the crossed ring only a non-empty result
// is asked for, since its area isn't well defined.
TEST(Triangulation, DegenerateRingsGiveNothingAndCrossedOnesStillGiveSomething) {
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "all on one line";
    EXPECT_FALSE(triangulate({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-5, 5}}).empty())
        << "a picture with a crossed polygon still shows it";
}

// A landscape layer: a long wavy skyline over a flat bottom. Triangles that
// fan out from its corners would each span the whole layer, and a software
// renderer scans every triangle's box.
TEST(Triangulation, ALongSkylineIsCutIntoThinPiecesNotLongSlivers) {
    std::vector<Point> ring{{-1000, -300}, {1000, -300}};
    // Runs from right to left to go on round the ring from the bottom right corner. Steps of 25
    // over 2000 give 81 points, 83 with the two bottom corners.
    for (int x = 1000; x >= -1000; x -= 25) ring.push_back({float(x), 100 + 30 * std::sin(float(x) / 90)});
    const std::vector<Point> corners = triangulate(ring);
    EXPECT_NEAR(polygonArea(ring), [&] {
        float a = 0;
        for (std::size_t i = 0; i < corners.size(); i += 3) a += triangleArea(corners[i], corners[i + 1], corners[i + 2]);
        return a;
    }(), 0.001f * polygonArea(ring));
    // Twice the area is the least that triangles can scan, so 2.2 allows a tenth on top of a
    // perfect cut.
    EXPECT_LT(scannedArea(corners), 2.2f * polygonArea(ring));
    // A ring of 83 points needs 81 triangles without extra points; the limit leaves room for some
    // added by the cutting, but not for a flood of tiny pieces.
    EXPECT_LT(corners.size() / 3, 200u);
}

TEST(Triangulation, ConvexShapesAreFilledInSlabsFromTheBottomUp) {
    PictureMesh mesh;
    const std::vector<Point> circle = ellipseRing(0, 0, 300, 300, 128);
    MeshBuilder(mesh).fillConvex(circle, 0xFFFFFFFF);
    // A convex ring of n points needs n - 2 triangles, so 128 points make 126 triangles and 378
    // indices: slabs must not cost extra ones.
    EXPECT_EQ(mesh.indices.size(), 3 * (circle.size() - 2));
    EXPECT_LT(scannedArea(cornersOf(mesh)), 2.2f * polygonArea(circle)) << "no fan of long slivers";
}

// ---- strokes ----

TEST(Stroke, AClosedOutlineCoversABandAroundTheEdgeOnly) {
    PictureMesh mesh;
    // The width of 6 is split evenly over the edge, 3 to each side. That is why the probes at 2.9
    // must hit and those at 3.2 must miss.
    MeshBuilder(mesh).stroke({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, 6, 0x000000FF);
    for (Point onBand : {Point{50, 2.9f}, Point{50, -2.9f}, Point{97.1f, 50}, Point{50, 102.9f}})
        EXPECT_TRUE(covered(mesh, onBand)) << onBand.x << "," << onBand.y;
    // The sharp corners are rounded on the outside: the band reaches round them.
    EXPECT_TRUE(covered(mesh, {101.5f, 101.5f}));
    // This point is 2.9 * 1.41 = 4.1 from the corner, beyond the half width of 3, yet a sharp
    // mitre reaching to (103, 103) would cover it.
    EXPECT_FALSE(covered(mesh, {102.9f, 102.9f})) << "beyond the round join";
    for (Point off : {Point{50, 50}, Point{50, 3.2f}, Point{50, -3.2f}, Point{-3.2f, 50}})
        EXPECT_FALSE(covered(mesh, off)) << off.x << "," << off.y;
}

TEST(Stroke, AnOpenLineHasRoundCapsAndABendKeepsItsWidth) {
    PictureMesh mesh;
    // Half the width is 5. The point (-4.5, 4.5) is 6.4 from the end and must miss, while (103,
    // -3) is only 4.2 from the bend and must be filled.
    MeshBuilder(mesh).stroke({{0, 0}, {100, 0}, {100, 100}}, false, 10, 0x000000FF);
    EXPECT_TRUE(covered(mesh, {-4.5f, 0})) << "the cap reaches half the width past the end";
    EXPECT_FALSE(covered(mesh, {-5.5f, 0}));
    EXPECT_FALSE(covered(mesh, {-4.5f, 4.5f})) << "a cap is round, not square";
    EXPECT_TRUE(covered(mesh, {103, -3})) << "the outside of the bend is filled";
    EXPECT_TRUE(covered(mesh, {100, 104.5f}));
    EXPECT_FALSE(covered(mesh, {50, 5.5f}));
}

TEST(Stroke, ACurveIsMitredWithoutGapsOrBulges) {
    PictureMesh mesh;
    const std::vector<Point> ring = ellipseRing(0, 0, 50, 50, 64);
    // The band runs from 48 to 52. The 64 straight pieces sag by less than 0.1 at their middles,
    // so the probes at 47.3 and 52.6 stay clear of it everywhere.
    MeshBuilder(mesh).stroke(ring, true, 4, 0x000000FF);
    // Steps of 7 degrees don't match the 5.6 degrees of a segment, so the probes fall on joins as
    // well as between them.
    for (int k = 0; k < 360; k += 7) {
        const float a = float(k) * 3.14159265f / 180;
        EXPECT_TRUE(covered(mesh, {49.9f * std::cos(a), 49.9f * std::sin(a)})) << k;
        EXPECT_FALSE(covered(mesh, {52.6f * std::cos(a), 52.6f * std::sin(a)})) << k;
        EXPECT_FALSE(covered(mesh, {47.3f * std::cos(a), 47.3f * std::sin(a)})) << k;
    }
}

TEST(Stroke, NothingForTooFewPointsOrNoWidth) {
    PictureMesh mesh;
    // All three strokes go into one mesh, so a single check at the end covers them. Two equal
    // points are a line without a direction, which must not give stray vertices.
    MeshBuilder builder(mesh);
    builder.stroke({{1, 1}}, false, 3, 0x000000FF);
    builder.stroke({{1, 1}, {1, 1}}, false, 3, 0x000000FF);
    builder.stroke({{0, 0}, {5, 5}}, false, 0, 0x000000FF);
    EXPECT_TRUE(mesh.indices.empty());
}

// ---- shapes and pictures ----

TEST(Shapes, CirclesGetMoreSegmentsAsTheyGrowOnTheScreen) {
    int previous = 0;
    // The radii go far past both ends, so the limits of 8 and 128 are tested too. The count may
    // stay level between two radii but must not drop.
    for (float radius : {0.1f, 2.0f, 10.0f, 60.0f, 300.0f, 5000.0f}) {
        const int n = circleSegments(radius);
        EXPECT_GE(n, previous) << radius;
        EXPECT_GE(n, 8);
        EXPECT_LE(n, 128);
        EXPECT_EQ(n % 4, 0) << "whole quarters for rounded corners";
        previous = n;
    }
    // Round enough: a 300 px circle's pieces stray less than half a pixel.
    const int n = circleSegments(300);
    // A chord's middle lies r * (1 - cos(pi / n)) inside the circle. At radius 300, 52 segments
    // would stray 0.55 and fail; 56 stray 0.47 and pass.
    EXPECT_LT(300 * (1 - std::cos(3.14159265f / float(n))), 0.5f);
}

TEST(Shapes, ARoundedBoxStaysInItsBoxAndCutsItsCorners) {
    const std::vector<Point> ring = roundedRectRing(-120, -60, 240, 120, 40, 32);
    for (Point p : ring) {
        EXPECT_GE(p.x, -120.001f);
        EXPECT_LE(p.x, 120.001f);
        EXPECT_GE(p.y, -60.001f);
        EXPECT_LE(p.y, 60.001f);
    }
    // The corner's arc has its centre at (-80, -20) and a radius of 40; this point is about 54
    // away from it.
    EXPECT_FALSE(insideRing(ring, {-118, -58})) << "the corner is cut";
    EXPECT_TRUE(insideRing(ring, {-118, 0}));
    EXPECT_EQ(roundedRectRing(0, 0, 10, 10, 0, 32).size(), 4u) << "no radius: four corners";
    // The radius of 99 has to be limited to 10, half the side, which gives an area near 314. The
    // tolerance of 2 allows for the 64 straight pieces.
    EXPECT_NEAR(polygonArea(roundedRectRing(0, 0, 20, 20, 99, 64)), 3.14159f * 100, 2.0f)
        << "a radius past half the side makes a circle";
}

class PictureMeshes : public testing::Test {
protected:
    // Takes the JSON object of pictures by name and wraps it into a whole asset document. Whatever
    // is wrong with it is collected in problems, not thrown away.
    AssetLibrary load(const std::string& pictures) {
        return AssetLibrary::fromDocuments({{"p.json", R"({"pictures": )" + pictures + "}"}}, problems);
    }
    std::vector<AssetProblem> problems;
};

TEST_F(PictureMeshes, NestedPicturesAreMovedAndScaledAndEverythingKeepsItsOrder) {
    AssetLibrary library = load(R"({
        "dot":  {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#FF0000"}]},
        "host": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#0000FF"},
                            {"text": "あ", "at": [0, 10], "size": 20, "color": "#112233", "outline": "#FFFFFF"},
                            {"picture": "dot", "at": [30, 0], "scale": 5},
                            {"text": "b", "align": "left", "fill": "#445566"}]}})");
    const PictureMesh mesh = tessellatePicture(*library.findPicture("host"), library, 1);
    using Kind = MeshPiece::Kind;
    std::vector<Kind> kinds;
    for (const MeshPiece& piece : mesh.pieces) kinds.push_back(piece.kind);
    // Pieces are drawn in this order, so grouping them by kind would put a text over or under the
    // wrong box. The nested picture leaves only its own box in the list, at the place where it was
    // used.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Box, Kind::Text, Kind::Box, Kind::Text}));
    ASSERT_EQ(mesh.texts.size(), 2u);
    EXPECT_EQ(mesh.texts[0].colour, 0x112233FFu);
    EXPECT_EQ(mesh.texts[0].outline, std::optional<Rgba>(0xFFFFFFFFu));
    EXPECT_EQ(mesh.texts[1].colour, 0x445566FFu) << "a text may take its colour from fill";
    EXPECT_EQ(mesh.texts[1].align, TextAlign::Left);
    ASSERT_EQ(mesh.boxes.size(), 2u);
    // The dot, five times larger, around (30, 0).
    EXPECT_FLOAT_EQ(mesh.boxes[1].area.x, 25);
    // A corner at -1 scaled by 5 and moved by 30 gives x = 25; the width of 2 becomes 10, and y
    // becomes 0 - 5.
    EXPECT_FLOAT_EQ(mesh.boxes[1].area.w, 10);
    EXPECT_FLOAT_EQ(mesh.boxes[1].area.y, -5);
    EXPECT_EQ(mesh.boxes[1].colour, 0xFF0000FFu);
}

TEST_F(PictureMeshes, ARoundedBoxIsABoxBetweenTwoRoundEndsThatNeitherOverlapNorLeaveGaps) {
    AssetLibrary library = load(R"({
        "panel": {"shapes": [{"rect": [-120, -60, 240, 120], "radius": 40, "fill": "#FFB74D", "outline": "#5D4037"}]}})");
    const PictureMesh mesh = tessellatePicture(*library.findPicture("panel"), library, 1);
    ASSERT_EQ(mesh.boxes.size(), 1u);
    // Two radii of 40 leave 120 - 80 = 40 of the height, at the full width of 240.
    EXPECT_FLOAT_EQ(boxArea(mesh.boxes[0].area), 240 * 40) << "the straight middle";
    float ends = 0;
    std::size_t fillIndices = 0;
    for (const MeshPiece& piece : mesh.pieces) {
        if (piece.kind != MeshPiece::Kind::Triangles) continue;
        for (std::size_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; i += 3) {
            const auto& v = mesh.vertices;
            // The outline's triangles lie over the same edge and would spoil the sum, so only
            // those in the fill colour count. One corner's colour is enough to tell them apart.
            if (v[std::size_t(mesh.indices[i])].colour != 0xFFB74DFFu) continue;
            ends += triangleArea(v[std::size_t(mesh.indices[i])].at, v[std::size_t(mesh.indices[i + 1])].at,
                                 v[std::size_t(mesh.indices[i + 2])].at);
            fillIndices += 3;
        }
    }
    EXPECT_GT(fillIndices, 0u);
    // Each corner loses a square of 40 less a quarter circle, in all 0.858 * 1600 = 1373, which
    // leaves about 27427 of 28800.
    const float rounded = 240 * 120 - (4 - 3.14159265f) * 40 * 40;
    EXPECT_NEAR(240 * 40 + ends, rounded, 0.01f * rounded);
    EXPECT_TRUE(covered(mesh, {0, 55})) << "the top end";
    EXPECT_TRUE(covered(mesh, {0, -55})) << "the bottom end";
    EXPECT_FALSE(covered(mesh, {-118, -58})) << "the corner is cut";
}

TEST_F(PictureMeshes, PiecesKnowTheirBoxesAndWhetherTheyCanBeDrawnWithoutBlending) {
    AssetLibrary library = load(R"({
        "scene": {"shapes": [{"circle": [-500, 0, 10], "fill": "#FFFFFF", "outline": "#000000"},
                             {"circle": [500, 0, 10], "fill": "#FFFFFF80"}]}})");
    const PictureMesh mesh = tessellatePicture(*library.findPicture("scene"), library, 1);
    ASSERT_EQ(mesh.pieces.size(), 2u) << "the outline goes with its fill; the far circle stays apart";
    EXPECT_TRUE(mesh.pieces[0].opaque);
    EXPECT_FALSE(mesh.pieces[1].opaque);
    // The two circles are about 1000 apart. If they shared a piece, its bounds would span the
    // empty space between them and both of these checks would fail.
    EXPECT_LT(mesh.pieces[0].bounds.x + mesh.pieces[0].bounds.w, -480);
    EXPECT_GT(mesh.pieces[1].bounds.x, 480);
}

TEST_F(PictureMeshes, PicturesThatUseEachOtherEndInsteadOfLoopingForever) {
    AssetLibrary library = load(R"({
        "a": {"shapes": [{"circle": [0, 0, 1], "fill": "#FFFFFF"}, {"picture": "b", "scale": 0.5}]},
        "b": {"shapes": [{"picture": "a", "scale": 0.5}, {"picture": "missing"}]}})");
    ASSERT_EQ(problems.size(), 1u) << "the missing picture is an asset problem, and only it";
    // Each picture draws the other at half size, so a round trip shrinks by four but never reaches
    // zero by itself. The call has to stop on its own, and still keep the circle of the outermost
    // picture.
    const PictureMesh mesh = tessellatePicture(*library.findPicture("a"), library, 100);
    EXPECT_FALSE(mesh.indices.empty());
}

TEST_F(PictureMeshes, AShapeWithoutFillIsOnlyItsOutlineAndColoursKeepTheirAlpha) {
    AssetLibrary library = load(R"({
        "ring": {"shapes": [{"circle": [0, 0, 40], "outline": "#00000080", "width": 4}]}})");
    const PictureMesh mesh = tessellatePicture(*library.findPicture("ring"), library, 1);
    EXPECT_FALSE(covered(mesh, {0, 0}));
    EXPECT_TRUE(covered(mesh, {40, 0}));
    // The alpha byte 80 must arrive unchanged at each vertex, neither forced to FF nor multiplied
    // into the colour.
    for (const MeshVertex& v : mesh.vertices) EXPECT_EQ(v.colour, 0x00000080u);
}

TEST_F(PictureMeshes, TheCacheMakesAMeshOncePerLevelOfDetail) {
    AssetLibrary library = load(R"({"disc": {"shapes": [{"circle": [0, 0, 30], "fill": "#FFFFFF"}]}})");
    const PictureDesc& disc = *library.findPicture("disc");
    PictureMeshCache cache(library);
    // The address is kept to tell a cached mesh from an equal one made anew. It is read again
    // after another mesh is added, so the cache must not move its meshes as it grows.
    const PictureMesh* first = &cache.mesh(disc, 1.1f);
    EXPECT_EQ(&cache.mesh(disc, 1.9f), first) << "the same level";
    EXPECT_EQ(cache.size(), 1u);
    const PictureMesh& larger = cache.mesh(disc, 8);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_GT(larger.vertices.size(), first->vertices.size()) << "larger on the screen, rounder";
    // The levels are powers of two, rounded up: 1 is level 0, anything just above it is level 1,
    // and a quarter is level -2. So 1.1 and 1.9 share a mesh.
    EXPECT_EQ(PictureMeshCache::detailLevel(1), 0);
    EXPECT_EQ(PictureMeshCache::detailLevel(1.01f), 1) << "never coarser than needed";
    EXPECT_EQ(PictureMeshCache::detailLevel(0.25f), -2);
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
