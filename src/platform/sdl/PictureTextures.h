#pragma once
// Pictures as textures, drawn once for the size they are shown at and then
// reused every frame; a resize or a new scale draws again. Sizes are taken
// to a thousandth of an octave (well under a pixel on any texture), so a
// texture is copied to the screen pixel for pixel, not stretched.
//
// A layer larger than a tile is cut into tiles, drawn into textures only
// when they come on the screen: of a landscape layer twice as wide as the
// screen only what shows is held. A mirror image is a picture of its own, so
// a mirrored picture is copied as plainly as any.
//
// The cache is bounded by the pixels it holds, whatever a frame asks of it:
// past the bound, the pictures unused longest go first, even ones drawn
// earlier in the same frame (SDL finishes what it was asked to draw with a
// texture before letting it go), never the one being drawn. A ride's frame
// fits well inside the bound, so only a burst of pictures shown once (a
// menu's whole cast) pushes anything out. Pictures unused for a few seconds
// go anyway, and so do tiles that have been off the screen that long: the
// sizes a growing button passed through are not wanted again, and a
// landscape's tiles come round again only after a while.
//
// A layer's recorded shapes are let go once every one of its tiles is
// painted: its pixels are then in its textures alone. Should a tile be
// wanted again after it went (or the whole layer, turned), the picture is
// recorded again for the same size.
//
// Given a disk cache, a tile is read from it when an earlier run painted it
// (the same pixels and opaque runs, for a fraction of the painting's time),
// and a tile painted is kept there for the runs after: a few a frame from
// the frame after it was painted, so the first frame does not wait for the
// disk, and whatever is left when the cache closes. How a picture falls
// into layers and texts is kept there too, so a picture whose tiles are all
// read back is not even recorded; it is, as a layer let go is, when one of
// them is not.
#include "platform/sdl/OldestFirst.h"
#include "platform/sdl/PictureRaster.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AssetLibrary;
class DiskCache;

// How a picture falls into layers (without their shapes), texts and their
// order, as the disk cache keeps it; false for bytes that are not that.
std::vector<std::byte> layoutBytes(const std::vector<PictureLayer>& layers, const std::vector<PictureText>& texts,
                                   const std::vector<PictureRaster::Piece>& pieces);
bool readLayout(std::span<const std::byte> bytes, std::vector<PictureLayer>& layers, std::vector<PictureText>& texts,
                std::vector<PictureRaster::Piece>& pieces);

class PictureTextures {
public:
    struct Tile {
        SDL_Texture* texture = nullptr;  // none until it is painted
        int x = 0, y = 0, width = 0, height = 0;  // pixels of the layer, from its top-left
        std::uint64_t lastUsed = 0;
        OpaqueRuns opaqueRuns;  // what lies under them on the screen cannot show
    };
    struct Layer {
        PictureLayer shapes;  // area, size in pixels and what to paint
        std::uint64_t fingerprint = 0;  // of all that decides its pixels, for the disk cache
        std::vector<Tile> tiles;  // rows from the top, each row left to right
        Tile whole;  // the layer in one texture, for drawing it turned; a single tile is its own
    };
    struct Entry {
        const PictureDesc* picture = nullptr;
        int stepX = 0, stepY = 0;
        PictureFlip flip = PictureFlip::None;
        std::vector<Layer> layers;
        std::vector<PictureText> texts;
        std::vector<PictureRaster::Piece> pieces;
        std::size_t pixels = 0;  // of the tiles painted
        std::uint64_t lastUsed = 0;  // frame
        std::uint64_t lastTouch = 0;  // order of use, across frames and within one
    };

    // Big enough that a frame needs a few hundred copies at most, small
    // enough that a layer's edge off the screen costs little.
    static constexpr int kTileSide = 256;
    // 20 MiB of 4-byte pixels: the ride at 1280x720, with what it showed in
    // its last few seconds, holds under 18 (the tiles it hides unpainted).
    static constexpr std::size_t kDefaultPixelBound = std::size_t(5) << 20;
    static constexpr std::uint64_t kForgetFrames = 180;
    // Tiles written to the disk cache a frame: about a millisecond.
    static constexpr std::size_t kDiskWritesPerFrame = 4;
    // Past this many bytes waiting for the disk, a tile painted is written at once.
    static constexpr std::size_t kDiskWaitingBound = std::size_t(32) << 20;

    PictureTextures(SDL_Renderer* renderer, const AssetLibrary& assets, std::size_t pixelBound = kDefaultPixelBound,
                    DiskCache* disk = nullptr);
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The picture recorded for this many screen pixels to its unit, across
    // and up; layers that fit in one tile are painted at once.
    Entry& picture(const PictureDesc& picture, float pixelsX, float pixelsY, PictureFlip flip = PictureFlip::None);
    // The tile's texture, painted now if it was not; nothing when SDL cannot
    // make it. A layer lets its shapes go once all its tiles are painted.
    SDL_Texture* tile(Entry& entry, Layer& layer, Tile& tile);
    // The whole layer in one texture, the same way.
    SDL_Texture* whole(Entry& entry, Layer& layer);
    // Ends a frame: what the next one does not draw may be let go.
    void endFrame();
    // Between these, what is touched stays, past the bound if need be: a
    // frame holding copies of its pictures to draw later needs them all.
    void holdFromNow();
    void letGo();

    // The step a scale falls in, and the scale the step draws at.
    static int step(float pixelsPerUnit);
    static float stepScale(int step);

    std::size_t size() const { return entries_.size(); }
    std::size_t pixels() const { return pixels_; }
    std::uint64_t drawn() const { return drawn_; }      // pictures ever rasterised
    std::uint64_t painted() const { return painted_; }  // tiles ever painted
    std::uint64_t readBack() const { return readBack_; }  // of them, tiles read from the disk cache
    std::uint64_t recordedAgain() const { return recordedAgain_; }  // layers whose shapes were let go and wanted
    std::uint64_t lookups() const { return lookups_; }  // pictures asked for, found or not
    std::uint64_t tileLookups() const { return tileLookups_; }
    // Pixels let go since the last call: freed memory worth handing back.
    std::size_t takeReleased() { return std::exchange(released_, 0); }

private:
    using Key = std::tuple<const PictureDesc*, int, int, PictureFlip>;
    Entry make(const PictureDesc& picture, int stepX, int stepY, PictureFlip flip);
    void release(Entry& entry);
    void release(Entry& entry, Tile& tile);
    // Down to the bound, keeping `drawing` (the picture being drawn) whatever it holds.
    void trim(const Entry* drawing);
    // The layer's shapes recorded again, when they were let go.
    bool recordAgain(Entry& entry, Layer& layer);
    void forgetUnused();
    std::uint64_t tileKey(const Layer& layer, const Tile& tile) const;
    bool readBackInto(SDL_Texture* texture, const Layer& layer, const Tile& tile, OpaqueRuns& opaque);
    bool paintInto(SDL_Texture* texture, Entry& entry, Layer& layer, const Tile& tile, OpaqueRuns& opaque);
    bool paint(Entry& entry, Layer& layer, const Tile& tile, std::uint32_t* pixels, OpaqueRuns& opaque);
    void addLayers(Entry& entry, std::vector<PictureLayer> layers, std::uint64_t picturePrint);
    void keepOnDisk(std::uint64_t key, std::span<const std::byte> bytes);
    void writeWaiting(std::size_t most);

    struct Waiting {
        std::uint64_t key = 0;
        std::vector<std::byte> bytes;
        std::uint64_t frame = 0;  // the frame it was painted in
    };

    SDL_Renderer* renderer_;
    const AssetLibrary& assets_;
    std::size_t pixelBound_;
    DiskCache* disk_;  // none: every tile is painted
    bool software_;  // the renderer draws from textures' pixels in memory
    std::map<Key, Entry> entries_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 1;
    std::uint64_t drawn_ = 0;
    std::uint64_t painted_ = 0;
    std::uint64_t readBack_ = 0;
    std::uint64_t recordedAgain_ = 0;
    TouchClock touches_;
    std::uint64_t lookups_ = 0;
    std::uint64_t tileLookups_ = 0;
    std::size_t released_ = 0;
    std::vector<std::uint32_t> scratch_;  // a tile's pixels (and opaque runs) on their way to a texture
    std::vector<Waiting> waiting_;  // tiles painted, not yet on the disk, oldest first
    std::size_t waitingBytes_ = 0;
};

}  // namespace engine
