#include "platform/sdl/PictureTextures.h"

#include "platform/sdl/OldestFirst.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kStepsPerOctave = 1024;
constexpr int kLowestStep = -30 * kStepsPerOctave, kHighestStep = 12 * kStepsPerOctave;

std::vector<PictureTextures::Tile> tilesOf(const PictureLayer& layer) {
    std::vector<PictureTextures::Tile> tiles;
    const int side = PictureTextures::kTileSide;
    for (int y = 0; y < layer.height; y += side)
        for (int x = 0; x < layer.width; x += side)
            tiles.push_back({nullptr, x, y, std::min(side, layer.width - x), std::min(side, layer.height - y), 0, {}});
    return tiles;
}

}  // namespace

PictureTextures::~PictureTextures() {
    for (auto& [key, entry] : entries_) release(entry);
}

int PictureTextures::step(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return kLowestStep;
    const float exact = std::log2(pixelsPerUnit) * float(kStepsPerOctave);
    return std::clamp(int(std::lround(exact)), kLowestStep, kHighestStep);
}

float PictureTextures::stepScale(int step) { return std::exp2(float(step) / float(kStepsPerOctave)); }

PictureTextures::Entry& PictureTextures::picture(const PictureDesc& picture, float pixelsX, float pixelsY,
                                                 PictureFlip flip) {
    lookups_++;
    const Key key{&picture, step(pixelsX), step(pixelsY), flip};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // Its tiles painted now are counted, and room made for them, as they are painted.
        found = entries_.emplace(key, make(picture, std::get<1>(key), std::get<2>(key), flip)).first;
        trim(&found->second);
    }
    found->second.lastUsed = frame_;
    found->second.lastTouch = ++touches_;
    return found->second;
}

PictureTextures::Entry PictureTextures::make(const PictureDesc& picture, int stepX, int stepY, PictureFlip flip) {
    PictureRaster raster = rasterisePicture(picture, assets_, stepScale(stepX), stepScale(stepY), flip);
    drawn_++;
    Entry entry;
    entry.picture = &picture;
    entry.stepX = stepX, entry.stepY = stepY, entry.flip = flip;
    entry.texts = std::move(raster.texts);
    entry.pieces = std::move(raster.pieces);
    entry.lastUsed = frame_;
    for (PictureLayer& shapes : raster.layers) {
        Layer layer{std::move(shapes), {}, {}};
        layer.tiles = tilesOf(layer.shapes);
        layer.whole = {nullptr, 0, 0, layer.shapes.width, layer.shapes.height, 0, {}};
        entry.layers.push_back(std::move(layer));
    }
    // A small picture is painted whole now, and its recorded shapes are not
    // kept; a large one keeps them to paint its tiles as they show.
    for (Layer& layer : entry.layers)
        if (layer.tiles.size() == 1) tile(entry, layer, layer.tiles.front());
    return entry;
}

SDL_Texture* PictureTextures::tile(Entry& entry, Layer& layer, Tile& tile) {
    tileLookups_++;
    tile.lastUsed = frame_;
    if (tile.texture) return tile.texture;
    if (!layer.shapes.shapes && !recordAgain(entry, layer)) return nullptr;
    // Every tile is painted in the same scratch pixels: no fresh memory to fault in for each.
    const std::size_t count = std::size_t(tile.width) * std::size_t(tile.height);
    std::vector<std::uint32_t> large;
    if (count <= std::size_t(kTileSide) * std::size_t(kTileSide))
        scratch_.resize(std::size_t(kTileSide) * std::size_t(kTileSide));
    else
        large.resize(count);
    std::uint32_t* pixels = large.empty() ? scratch_.data() : large.data();
    OpaqueRuns opaque;
    if (!paintLayer(layer.shapes, tile.x, tile.y, tile.width, tile.height, pixels, &opaque)) return nullptr;
    tile.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tile.width, tile.height);
    if (!tile.texture) return nullptr;
    SDL_UpdateTexture(tile.texture, nullptr, pixels, tile.width * 4);
    tile.opaqueRuns = std::move(opaque);
    SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tile.texture, SDL_ScaleModeLinear);
    const std::size_t added = std::size_t(tile.width) * std::size_t(tile.height);
    entry.pixels += added;
    pixels_ += added;
    painted_++;
    // Painted in full, a layer needs its shapes no more: a small picture's
    // only texture stays as long as the picture, and a tile of a larger one
    // wanted again after it went records them anew.
    if (std::all_of(layer.tiles.begin(), layer.tiles.end(), [](const Tile& t) { return t.texture; }))
        layer.shapes.shapes.reset();
    trim(&entry);
    return tile.texture;
}

bool PictureTextures::recordAgain(Entry& entry, Layer& layer) {
    if (!entry.picture) return false;
    PictureRaster raster =
        rasterisePicture(*entry.picture, assets_, stepScale(entry.stepX), stepScale(entry.stepY), entry.flip);
    recordedAgain_++;
    // The same picture at the same size records the same layers in the same order.
    const std::size_t index = std::size_t(&layer - entry.layers.data());
    if (index >= raster.layers.size()) return false;
    const PictureLayer& again = raster.layers[index];
    if (again.width != layer.shapes.width || again.height != layer.shapes.height) return false;
    layer.shapes.shapes = again.shapes;
    return true;
}

SDL_Texture* PictureTextures::whole(Entry& entry, Layer& layer) {
    if (layer.tiles.size() == 1) return tile(entry, layer, layer.tiles.front());
    return tile(entry, layer, layer.whole);
}

void PictureTextures::release(Entry& entry, Tile& tile) {
    if (!tile.texture) return;
    SDL_DestroyTexture(tile.texture);
    tile.texture = nullptr;
    tile.opaqueRuns = {};
    const std::size_t held = std::size_t(tile.width) * std::size_t(tile.height);
    entry.pixels -= held;
    pixels_ -= held;
    released_ += held;
}

void PictureTextures::release(Entry& entry) {
    for (Layer& layer : entry.layers) {
        for (Tile& tile : layer.tiles) release(entry, tile);
        release(entry, layer.whole);
    }
    entry.layers.clear();
}

void PictureTextures::forgetUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.lastUsed + kForgetFrames < frame_) {
            release(entry);
            it = entries_.erase(it);
            continue;
        }
        for (Layer& layer : entry.layers) {
            if (layer.tiles.size() == 1) continue;  // the picture's only texture goes with it
            for (Tile& tile : layer.tiles)
                if (tile.lastUsed + kForgetFrames < frame_) release(entry, tile);
            if (layer.whole.lastUsed + kForgetFrames < frame_) release(entry, layer.whole);
        }
        ++it;
    }
}

void PictureTextures::trim(const Entry* drawing) {
    forgetOldestWhile(
        entries_, [this, drawing](const Entry& e) { return &e == drawing || e.lastTouch >= heldFrom_; },
        [this] { return pixels_ > pixelBound_; },
        [this](std::map<Key, Entry>::iterator oldest) {
            release(oldest->second);
            entries_.erase(oldest);
        });
}

void PictureTextures::holdFromNow() { heldFrom_ = touches_ + 1; }

void PictureTextures::letGo() {
    heldFrom_ = kNothingHeld;
    trim(nullptr);
}

void PictureTextures::endFrame() {
    frame_++;
    if (frame_ % kForgetFrames == 0) forgetUnused();
    trim(nullptr);
}

}  // namespace engine
