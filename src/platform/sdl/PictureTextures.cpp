#include "platform/sdl/PictureTextures.h"

#include "platform/sdl/DiskCache.h"
#include "platform/sdl/OldestFirst.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>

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

// How a picture falls into layers and texts, as bytes for the disk cache:
// numbers as they are in memory (the cache is this machine's), texts with
// their lengths.
class LayoutWriter {
public:
    template <class T>
    void put(const T& value) {
        const auto* p = reinterpret_cast<const std::byte*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }
    void put(const std::string& text) {
        put(std::uint32_t(text.size()));
        const auto* p = reinterpret_cast<const std::byte*>(text.data());
        bytes.insert(bytes.end(), p, p + text.size());
    }
    std::vector<std::byte> bytes;
};

class LayoutReader {
public:
    explicit LayoutReader(std::span<const std::byte> bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& value) {
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool get(std::string& text) {
        std::uint32_t size = 0;
        if (!get(size) || bytes_.size() - at_ < size) return false;
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), size);
        at_ += size;
        return true;
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

constexpr std::uint32_t kLayoutVersion = 1;

// A row's opaque run as the disk cache keeps it, in one number: where it
// begins in the low half, its end in the high one.
OpaqueRuns opaqueRunsRead(const std::uint32_t* kept, std::size_t rows) {
    OpaqueRuns opaque(rows);
    for (std::size_t row = 0; row < rows; ++row)
        opaque[row] = {std::uint16_t(kept[row] & 0xFFFF), std::uint16_t(kept[row] >> 16)};
    return opaque;
}

}  // namespace

std::vector<std::byte> layoutBytes(const std::vector<PictureLayer>& layers, const std::vector<PictureText>& texts,
                                   const std::vector<PictureRaster::Piece>& pieces) {
    LayoutWriter out;
    out.put(kLayoutVersion);
    out.put(std::uint32_t(layers.size()));
    for (const PictureLayer& l : layers) {
        out.put(l.width), out.put(l.height), out.put(l.area.x), out.put(l.area.y), out.put(l.area.w), out.put(l.area.h);
        out.put(l.left), out.put(l.top), out.put(l.shrink);
    }
    out.put(std::uint32_t(texts.size()));
    for (const PictureText& t : texts) {
        out.put(t.text), out.put(t.at.x), out.put(t.at.y), out.put(t.size), out.put(t.colour);
        out.put(std::uint8_t(t.outline.has_value())), out.put(t.outline.value_or(0)), out.put(std::uint8_t(t.align));
    }
    out.put(std::uint32_t(pieces.size()));
    for (const PictureRaster::Piece& p : pieces) out.put(std::uint8_t(p.kind)), out.put(std::uint64_t(p.index));
    return std::move(out.bytes);
}

bool readLayout(std::span<const std::byte> bytes, std::vector<PictureLayer>& layers, std::vector<PictureText>& texts,
                std::vector<PictureRaster::Piece>& pieces) {
    LayoutReader in(bytes);
    std::uint32_t version = 0, count = 0;
    // Each thing counted takes at least this many bytes: no count asks for more than the bytes hold.
    constexpr std::size_t kLayerBytes = 2 * 4 + 4 * 4 + 3 * 8, kTextBytes = 4 + 4 * 4 + 1 + 4 + 1, kPieceBytes = 1 + 8;
    if (!in.get(version) || version != kLayoutVersion || !in.get(count) || count > bytes.size() / kLayerBytes)
        return false;
    layers.assign(count, {});
    for (PictureLayer& l : layers) {
        if (!(in.get(l.width) && in.get(l.height) && in.get(l.area.x) && in.get(l.area.y) && in.get(l.area.w) &&
              in.get(l.area.h) && in.get(l.left) && in.get(l.top) && in.get(l.shrink)))
            return false;
        if (l.width <= 0 || l.height <= 0) return false;
    }
    if (!in.get(count) || count > bytes.size() / kTextBytes) return false;
    texts.assign(count, {});
    for (PictureText& t : texts) {
        std::uint8_t hasOutline = 0, align = 0;
        Rgba outline = 0;
        if (!(in.get(t.text) && in.get(t.at.x) && in.get(t.at.y) && in.get(t.size) && in.get(t.colour) &&
              in.get(hasOutline) && in.get(outline) && in.get(align)))
            return false;
        if (hasOutline) t.outline = outline;
        if (align > std::uint8_t(TextAlign::Right)) return false;
        t.align = TextAlign(align);
    }
    if (!in.get(count) || count > bytes.size() / kPieceBytes) return false;
    pieces.assign(count, {});
    for (PictureRaster::Piece& p : pieces) {
        std::uint8_t kind = 0;
        std::uint64_t index = 0;
        if (!in.get(kind) || !in.get(index)) return false;
        if (kind > std::uint8_t(PictureRaster::Kind::Text)) return false;
        p.kind = PictureRaster::Kind(kind);
        if (index >= (p.kind == PictureRaster::Kind::Layer ? layers.size() : texts.size())) return false;
        p.index = std::size_t(index);
    }
    return in.done();
}

namespace {

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer, const AssetLibrary& assets, std::size_t pixelBound,
                                 DiskCache* disk)
    : renderer_(renderer), assets_(assets), pixelBound_(pixelBound), disk_(disk), software_(drawsInSoftware(renderer)) {}

PictureTextures::~PictureTextures() {
    writeWaiting(waiting_.size());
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
    found->second.lastTouch = touches_.touch();
    return found->second;
}

PictureTextures::Entry PictureTextures::make(const PictureDesc& picture, int stepX, int stepY, PictureFlip flip) {
    Entry entry;
    entry.lastUsed = frame_;
    entry.picture = &picture;
    entry.stepX = stepX, entry.stepY = stepY, entry.flip = flip;
    const std::uint64_t picturePrint = disk_ ? pictureFingerprint(picture, assets_) : 0;
    const std::uint64_t layoutKey = disk_ ? Fingerprint()
                                                .add(std::string_view("layout"))
                                                .add(picturePrint)
                                                .add(std::uint64_t(std::uint32_t(stepX)))
                                                .add(std::uint64_t(std::uint32_t(stepY)))
                                                .add(std::uint64_t(flip))
                                                .value()
                                          : 0;
    std::vector<PictureLayer> layers;
    const std::optional<std::vector<std::byte>> kept = disk_ ? disk_->read(layoutKey) : std::nullopt;
    // Read back, the layers' shapes are recorded only if a tile is painted.
    if (!kept || !readLayout(*kept, layers, entry.texts, entry.pieces)) {
        PictureRaster raster = rasterisePicture(picture, assets_, stepScale(stepX), stepScale(stepY), flip);
        drawn_++;
        entry.texts = std::move(raster.texts);
        entry.pieces = std::move(raster.pieces);
        layers = std::move(raster.layers);
        if (disk_) keepOnDisk(layoutKey, layoutBytes(layers, entry.texts, entry.pieces));
    }
    addLayers(entry, std::move(layers), picturePrint);
    // A small picture is painted whole now, and its recorded shapes are not
    // kept; a large one keeps them to paint its tiles as they show.
    for (Layer& layer : entry.layers)
        if (layer.tiles.size() == 1) tile(entry, layer, layer.tiles.front());
    return entry;
}

void PictureTextures::addLayers(Entry& entry, std::vector<PictureLayer> layers, std::uint64_t picturePrint) {
    for (PictureLayer& shapes : layers) {
        Layer layer{std::move(shapes), 0, {}, {}};
        layer.tiles = tilesOf(layer.shapes);
        layer.whole = {nullptr, 0, 0, layer.shapes.width, layer.shapes.height, 0, {}};
        if (disk_) {
            // Where the layer's pixels begin and how it is shrunk are the drawing's; they go in all the same.
            layer.fingerprint = Fingerprint()
                                    .add(picturePrint)
                                    .add(std::uint64_t(std::uint32_t(entry.stepX)))
                                    .add(std::uint64_t(std::uint32_t(entry.stepY)))
                                    .add(std::uint64_t(entry.flip))
                                    .add(std::uint64_t(entry.layers.size()))
                                    .add(std::uint64_t(layer.shapes.width))
                                    .add(std::uint64_t(layer.shapes.height))
                                    .add(layer.shapes.left)
                                    .add(layer.shapes.top)
                                    .add(layer.shapes.shrink)
                                    .value();
        }
        entry.layers.push_back(std::move(layer));
    }
}

SDL_Texture* PictureTextures::tile(Entry& entry, Layer& layer, Tile& tile) {
    tileLookups_++;
    tile.lastUsed = frame_;
    if (tile.texture) return tile.texture;
    // A software renderer draws a streaming texture from the very pixels it
    // is locked for (another renderer's keeps a copy of them beside the one
    // it draws from).
    tile.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, tile.width,
                                     tile.height);
    if (!tile.texture) return nullptr;
    OpaqueRuns opaque;
    if (!readBackInto(tile.texture, layer, tile, opaque) && !paintInto(tile.texture, entry, layer, tile, opaque)) {
        SDL_DestroyTexture(tile.texture);
        tile.texture = nullptr;
        return nullptr;
    }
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

std::uint64_t PictureTextures::tileKey(const Layer& layer, const Tile& tile) const {
    return Fingerprint()
        .add(layer.fingerprint)
        .add(std::uint64_t(tile.x))
        .add(std::uint64_t(tile.y))
        .add(std::uint64_t(tile.width))
        .add(std::uint64_t(tile.height))
        .value();
}

// A tile an earlier run painted, read from the disk cache straight into the
// pixels a software renderer draws its texture from: nothing is copied after
// the read. Elsewhere the tile is read into the scratch pixels, as one
// painted is, and handed over.
bool PictureTextures::readBackInto(SDL_Texture* texture, const Layer& layer, const Tile& tile, OpaqueRuns& opaque) {
    if (!disk_ || !software_) return false;
    const std::size_t rows = std::size_t(tile.height), count = std::size_t(tile.width) * rows;
    std::vector<std::uint32_t> runs(rows);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const bool read = pitch == tile.width * 4 &&
                      disk_->read(tileKey(layer, tile), std::span(static_cast<std::byte*>(pixels), count * 4),
                                  std::as_writable_bytes(std::span(runs)));
    SDL_UnlockTexture(texture);
    if (!read) return false;
    opaque = opaqueRunsRead(runs.data(), rows);
    readBack_++;
    return true;
}

// Painted in the scratch pixels, then copied into the texture. Every tile is
// painted in the same scratch pixels: no fresh memory to fault in for each.
// A row's opaque run takes a pixel's room after them.
bool PictureTextures::paintInto(SDL_Texture* texture, Entry& entry, Layer& layer, const Tile& tile,
                                OpaqueRuns& opaque) {
    const std::size_t count = std::size_t(tile.width) * std::size_t(tile.height);
    std::vector<std::uint32_t> large;
    if (count <= std::size_t(kTileSide) * std::size_t(kTileSide))
        scratch_.resize(std::size_t(kTileSide) * std::size_t(kTileSide + 1));
    else
        large.resize(count + std::size_t(tile.height));
    std::uint32_t* pixels = large.empty() ? scratch_.data() : large.data();
    if (!paint(entry, layer, tile, pixels, opaque)) return false;
    return SDL_UpdateTexture(texture, nullptr, pixels, tile.width * 4) == 0;
}

// The tile's pixels from the disk cache when an earlier run painted them
// (unless they were just looked for there), else painted now (and kept
// there). `pixels` has room for the tile's and for a pixel a row more, where
// the disk cache keeps its opaque runs.
bool PictureTextures::paint(Entry& entry, Layer& layer, const Tile& tile, std::uint32_t* pixels, OpaqueRuns& opaque) {
    const std::size_t count = std::size_t(tile.width) * std::size_t(tile.height);
    const std::size_t rows = std::size_t(tile.height);
    const std::span<std::byte> bytes(reinterpret_cast<std::byte*>(pixels), (count + rows) * sizeof(std::uint32_t));
    const std::uint64_t key = disk_ ? tileKey(layer, tile) : 0;
    if (disk_ && !software_ && disk_->read(key, bytes)) {
        opaque = opaqueRunsRead(pixels + count, rows);
        readBack_++;
        return true;
    }
    if (!layer.shapes.shapes && !recordAgain(entry, layer)) return false;
    if (!paintLayer(layer.shapes, tile.x, tile.y, tile.width, tile.height, pixels, &opaque)) return false;
    if (disk_) {
        for (std::size_t row = 0; row < rows; ++row)
            pixels[count + row] = std::uint32_t(opaque[row].first) | (std::uint32_t(opaque[row].second) << 16);
        keepOnDisk(key, bytes);
    }
    return true;
}

void PictureTextures::keepOnDisk(std::uint64_t key, std::span<const std::byte> bytes) {
    if (waitingBytes_ + bytes.size() > kDiskWaitingBound) {
        disk_->write(key, bytes);
        return;
    }
    waiting_.push_back({key, std::vector<std::byte>(bytes.begin(), bytes.end()), frame_});
    waitingBytes_ += bytes.size();
}

// The oldest tiles waiting, `most` of them at most, those of this frame only
// when all are to go.
void PictureTextures::writeWaiting(std::size_t most) {
    std::size_t written = 0;
    const bool all = most >= waiting_.size();
    while (written < most && written < waiting_.size() && (all || waiting_[written].frame < frame_)) {
        disk_->write(waiting_[written].key, waiting_[written].bytes);
        waitingBytes_ -= waiting_[written].bytes.size();
        written++;
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + std::ptrdiff_t(written));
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
    if (again.width != layer.shapes.width || again.height != layer.shapes.height || again.left != layer.shapes.left ||
        again.top != layer.shapes.top || again.shrink != layer.shapes.shrink)
        return false;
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
        entries_, [this, drawing](const Entry& e) { return &e == drawing || touches_.held(e.lastTouch); },
        [this] { return pixels_ > pixelBound_; },
        [this](std::map<Key, Entry>::iterator oldest) {
            release(oldest->second);
            entries_.erase(oldest);
        });
}

void PictureTextures::holdFromNow() { touches_.holdFromNow(); }

void PictureTextures::letGo() {
    touches_.letGo();
    trim(nullptr);
}

void PictureTextures::endFrame() {
    if (!waiting_.empty()) writeWaiting(kDiskWritesPerFrame);
    frame_++;
    if (frame_ % kForgetFrames == 0) forgetUnused();
    trim(nullptr);
}

}  // namespace engine
