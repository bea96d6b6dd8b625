#pragma once
// Turns a picture's shapes into triangles, once: the window draws the same
// meshes every frame and only moves their corners to the screen.
//
// Curves get as many segments as their size on the screen needs, so a mesh
// is made for a level of detail (a power of two of screen pixels per picture
// unit) and kept for it. Outlines are strokes of their width centred on the
// shape's edge, with round joins and caps: soft, the way the pictures are
// meant to look.
#include "platform/Picture.h"
#include "platform/sdl/Geometry.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AssetLibrary;

struct MeshVertex {
    Point at;
    Rgba colour = 0;
};

enum class TextAlign { Left, Center, Right };
TextAlign textAlignNamed(const std::string& name);

// A line of text inside a picture.
struct MeshText {
    std::string text;
    Point at;  // picture units; the line is centred on it vertically
    float size = 24;
    Rgba colour = 0x333333FF;
    std::optional<Rgba> outline;
    TextAlign align = TextAlign::Center;
};

// An upright filled box: on the screen, unless the picture is turned, it
// is one rectangle fill, far cheaper than triangles for a software renderer.
struct MeshBox {
    Rect area;
    Rgba colour = 0;
};

// A piece of a picture, drawn in order: triangles (a range of vertices and
// of indices into them), a box or a text. Each piece knows its box in
// picture units, so that pieces off the screen are skipped, and whether it
// is opaque, so that it can be drawn without blending.
struct MeshPiece {
    enum class Kind { Triangles, Box, Text };
    Kind kind = Kind::Triangles;
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0;
    std::size_t item = 0;  // Box: into boxes; Text: into texts
    Rect bounds;
    bool opaque = true;
};

struct PictureMesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    std::vector<MeshBox> boxes;
    std::vector<MeshText> texts;
    std::vector<MeshPiece> pieces;
};

// Adds filled and stroked shapes to a mesh, one piece for each call; a
// piece that lies over the one before it (a shape's outline over its fill)
// joins it.
class MeshBuilder {
public:
    explicit MeshBuilder(PictureMesh& mesh) : mesh_(mesh) {}

    // Any simple polygon, either winding.
    void fillPolygon(const std::vector<Point>& ring, Rgba colour);
    // A polygon known to be convex (curves, rounded boxes' ends).
    void fillConvex(const std::vector<Point>& ring, Rgba colour);
    void fillBox(const Rect& area, Rgba colour);
    // A stroke of the given width centred on the points; round joins at
    // sharp corners and, for open lines, round caps.
    void stroke(const std::vector<Point>& points, bool closed, float width, Rgba colour);
    void text(MeshText text);

private:
    int add(Point p, Rgba colour);
    void triangle(int i, int j, int k);
    void fan(Point centre, Point from, float sweep, float radius, Rgba colour, int centreIndex, int fromIndex,
             int toIndex);
    void beginTriangles();
    void endTriangles(Rgba colour);

    PictureMesh& mesh_;
    std::size_t pieceVertices_ = 0, pieceIndices_ = 0;
};

// The inside of a ring (either winding; a ring that crosses itself is
// filled by the even-odd rule) as triangles, three corners each.
std::vector<Point> triangulate(const std::vector<Point>& ring);

// How many straight pieces make a full circle of this radius (in screen
// pixels) look round.
int circleSegments(float radiusPixels);

// Outlines of the shapes, in picture units.
std::vector<Point> roundedRectRing(float x, float y, float w, float h, float radius, int circleSegmentCount);
std::vector<Point> ellipseRing(float cx, float cy, float rx, float ry, int circleSegmentCount);

// The whole picture, nested pictures included (drawn where and as large as
// their shape says), for a picture shown at `pixelsPerUnit`.
PictureMesh tessellatePicture(const PictureDesc& picture, const AssetLibrary& assets, float pixelsPerUnit);

// Meshes by picture and level of detail. Pictures live in the asset library,
// which outlives the cache.
class PictureMeshCache {
public:
    explicit PictureMeshCache(const AssetLibrary& assets) : assets_(assets) {}
    const PictureMesh& mesh(const PictureDesc& picture, float pixelsPerUnit);
    std::size_t size() const { return meshes_.size(); }
    // The level a scale falls in: meshes are made for its upper end, so they
    // are never coarser than the screen needs.
    static int detailLevel(float pixelsPerUnit);

private:
    const AssetLibrary& assets_;
    std::map<std::pair<const PictureDesc*, int>, PictureMesh> meshes_;
};

}  // namespace engine
