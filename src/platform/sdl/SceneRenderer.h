#pragma once
// Draws a frame with an SDL renderer: the scene's draw list (pictures as
// triangles from the mesh cache, texts from the text cache), and whatever
// the window lays over it in screen pixels. Consecutive triangles go to SDL
// in one call; a text texture ends the run.
#include "platform/Camera.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Tessellator.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// What the last frame drew, for tests and benchmarks.
struct FrameStats {
    std::size_t items = 0;      // pictures and texts of the scene
    std::size_t triangles = 0;  // the scene's and the overlays'
    std::size_t texts = 0;
    std::size_t boxes = 0;  // upright boxes filled as rectangles
    std::size_t geometryCalls = 0;
};

// Where and how a line of text goes on the screen.
struct TextPlacement {
    Point anchor;        // screen pixels
    float pixels = 24;   // wanted size
    float angle = 0;     // degrees, clockwise on the screen
    TextAlign align = TextAlign::Center;
    Rgba tint = 0xFFFFFFFF;  // multiplies the line's own colour
};

// The angle (clockwise, as SDL turns textures) that keeps a text upright in
// a picture drawn through `toScreen`; mirrored pictures keep readable text.
float uprightAngle(const Affine& toScreen);

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, TextRenderer& text);

    // Clears the target and draws the scene. Overlays drawn after it are
    // culled against the same screen.
    void drawScene(const Scene& scene, ScreenSize screen);

    // Building blocks, also for overlays in screen pixels.
    void drawPicture(const PictureDesc& picture, const Affine& toScreen, Rgba tint);
    void drawText(const std::string& text, Rgba colour, std::optional<Rgba> outline, const TextPlacement& where);
    // Sends the triangles gathered so far to SDL.
    void flush();
    void endFrame();

    const FrameStats& stats() const { return stats_; }
    PictureMeshCache& meshes() { return meshes_; }
    static constexpr Rgba kBackground = 0xF4F1E8FF;

private:
    void drawItem(const DrawItem& item);
    bool onScreen(const Rect& bounds, const Affine& toScreen) const;
    // Triangles that need blending and those that do not go to SDL apart.
    void blending(bool blend);
    void addTriangles(const PictureMesh& mesh, const MeshPiece& piece, const Affine& toScreen, Rgba tint);
    void addBox(const MeshBox& box, const Affine& toScreen, Rgba tint);

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    PictureMeshCache meshes_;
    DrawListBuilder drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool blending_ = true;
    ScreenSize screen_;
    FrameStats stats_;
};

}  // namespace engine
