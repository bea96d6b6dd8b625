#pragma once
// Pictures as textures, drawn once for the size they are shown at and then
// reused every frame; a resize or a new scale draws again. Sizes are taken
// to a thousandth of an octave (well under a pixel on any texture), so a
// texture is copied to the screen pixel for pixel, not stretched.
//
// The cache is bounded by the pixels it holds: past the bound, the pictures
// unused longest go first (never one drawn in the current frame). Pictures
// unused for a few seconds go anyway: the sizes a growing button passed
// through are not wanted again.
#include "platform/sdl/PictureRaster.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AssetLibrary;

class PictureTextures {
public:
    struct Layer {
        SDL_Texture* texture = nullptr;
        Rect area;  // picture units
        int width = 0, height = 0;  // pixels
    };
    struct Entry {
        std::vector<Layer> layers;
        std::vector<PictureText> texts;
        std::vector<PictureRaster::Piece> pieces;
        std::size_t pixels = 0;
        std::uint64_t lastUsed = 0;
    };

    static constexpr std::size_t kDefaultPixelBound = std::size_t(24) << 20;  // 96 MiB of 4-byte pixels
    static constexpr std::uint64_t kForgetFrames = 180;

    PictureTextures(SDL_Renderer* renderer, const AssetLibrary& assets, std::size_t pixelBound = kDefaultPixelBound)
        : renderer_(renderer), assets_(assets), pixelBound_(pixelBound) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The picture drawn for this many screen pixels to its unit, across and up.
    const Entry& picture(const PictureDesc& picture, float pixelsX, float pixelsY);
    // Ends a frame: what the next one does not draw may be let go.
    void endFrame();

    // The step a scale falls in, and the scale the step draws at.
    static int step(float pixelsPerUnit);
    static float stepScale(int step);

    std::size_t size() const { return entries_.size(); }
    std::size_t pixels() const { return pixels_; }
    std::uint64_t drawn() const { return drawn_; }  // pictures ever rasterised

private:
    using Key = std::tuple<const PictureDesc*, int, int>;
    Entry make(const PictureDesc& picture, int stepX, int stepY);
    void release(Entry& entry);
    void trim();
    void forgetUnused();

    SDL_Renderer* renderer_;
    const AssetLibrary& assets_;
    std::size_t pixelBound_;
    std::map<Key, Entry> entries_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t drawn_ = 0;
};

}  // namespace engine
