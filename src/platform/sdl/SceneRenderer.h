#pragma once
// Draws a frame with an SDL renderer: the scene's draw list (pictures as
// textures from the picture cache, texts from the text cache), and whatever
// the window lays over it in screen pixels. Each picture is a textured quad
// for each tile of a layer that shows, moved, turned, tinted and faded by SDL.
#include "platform/Camera.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/FreedMemory.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DiskCache;
class Scene;

// What the last frame drew, for tests and benchmarks.
struct FrameStats {
    std::size_t items = 0;   // pictures and texts of the scene
    std::size_t quads = 0;   // picture layers drawn, the scene's and the overlays'
    std::size_t texts = 0;
    std::size_t rasterised = 0;  // pictures recorded anew this frame
    std::size_t painted = 0;     // tiles of them drawn into new textures this frame
};

// One texture copied onto the target, as SDL was asked for it.
struct TextureCopy {
    SDL_Texture* texture = nullptr;
    SDL_FRect box{};     // target pixels
    bool exact = false;  // pixel for pixel onto whole pixels (box holds them)
    float angle = 0;     // degrees, clockwise
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Rgba modulation = 0xFFFFFFFF;  // colour and alpha the texture is multiplied by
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
    // Pictures painted are kept in `disk` for later runs, when there is one.
    SceneRenderer(SDL_Renderer* renderer, const AssetLibrary& assets, TextRenderer& text, DiskCache* disk = nullptr);

    // Clears the target and draws the scene. Overlays drawn after it are
    // culled against the same screen.
    void drawScene(const Scene& scene, ScreenSize screen);

    // Building blocks, also for overlays in screen pixels.
    void drawPicture(const PictureDesc& picture, const Affine& toScreen, Rgba tint);
    void drawText(const std::string& text, Rgba colour, std::optional<Rgba> outline, const TextPlacement& where);
    void endFrame();

    const FrameStats& stats() const { return stats_; }
    // Every copy the coming frames make is added to `log`, until it is set to nothing.
    void logCopies(std::vector<TextureCopy>* log) { copyLog_ = log; }
    void showDebug(bool show) { drawList_.showDebug(show); }
    PictureTextures& pictures() { return pictures_; }
    const FreedMemory& freed() const { return freed_; }
    static constexpr Rgba kBackground = 0xF4F1E8FF;

private:
    // A copy the scene makes, held until the scene is all laid out: a tile
    // waits to be painted, and is not if what the frame draws over it hides it.
    struct PendingCopy {
        TextureCopy copy;  // no texture yet for a tile
        PictureTextures::Entry* entry = nullptr;
        PictureTextures::Layer* layer = nullptr;
        PictureTextures::Tile* tile = nullptr;
        bool quad = true;  // a picture's layer, else a text
        bool hidden = false;
    };
    void place(const PendingCopy& pending);
    void show(PendingCopy& pending);
    void flushScene();
    void hideCovered();
    bool covered(int left, int top, int right, int bottom) const;
    void cover(const PictureTextures::Tile& tile, int left, int top);

    void drawItem(const DrawItem& item);
    bool onScreen(const Rect& bounds, const Affine& toScreen) const;
    void drawLayer(PictureTextures::Entry& entry, PictureTextures::Layer& layer, const Affine& toScreen, Rgba tint);
    void drawTurnedLayer(PictureTextures::Entry& entry, PictureTextures::Layer& layer, const Affine& toScreen,
                         Rgba tint);
    void copy(const TextureCopy& copy);

    SDL_Renderer* renderer_;
    TextRenderer& text_;
    PictureTextures pictures_;
    DrawListBuilder drawList_;
    ScreenSize screen_;
    FrameStats stats_;
    std::vector<TextureCopy>* copyLog_ = nullptr;
    bool holding_ = false;  // while the scene is laid out
    std::vector<PendingCopy> pending_;
    std::vector<std::uint8_t> covered_;  // screen pixels under opaque pixels of what is drawn later
    FreedMemory freed_;
};

}  // namespace engine
