#include "platform/sdl/PictureTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kStepsPerOctave = 1024;
constexpr int kLowestStep = -30 * kStepsPerOctave, kHighestStep = 12 * kStepsPerOctave;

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

const PictureTextures::Entry& PictureTextures::picture(const PictureDesc& picture, float pixelsX, float pixelsY) {
    const Key key{&picture, step(pixelsX), step(pixelsY)};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        found = entries_.emplace(key, make(picture, std::get<1>(key), std::get<2>(key))).first;
        pixels_ += found->second.pixels;
        trim();
    }
    found->second.lastUsed = frame_;
    return found->second;
}

PictureTextures::Entry PictureTextures::make(const PictureDesc& picture, int stepX, int stepY) {
    PictureRaster raster = rasterisePicture(picture, assets_, stepScale(stepX), stepScale(stepY));
    drawn_++;
    Entry entry;
    entry.texts = std::move(raster.texts);
    entry.pieces = std::move(raster.pieces);
    entry.lastUsed = frame_;
    for (const PictureLayer& layer : raster.layers) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, layer.width, layer.height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, layer.pixels.data(), layer.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            entry.pixels += std::size_t(layer.width) * std::size_t(layer.height);
        }
        // A layer SDL could not take still keeps its place, so pieces keep their indices.
        entry.layers.push_back({texture, layer.area, layer.width, layer.height});
    }
    return entry;
}

void PictureTextures::release(Entry& entry) {
    for (Layer& layer : entry.layers)
        if (layer.texture) SDL_DestroyTexture(layer.texture);
    entry.layers.clear();
}

void PictureTextures::forgetUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kForgetFrames < frame_) {
            pixels_ -= it->second.pixels;
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureTextures::trim() {
    while (pixels_ > pixelBound_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.lastUsed < frame_ && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == entries_.end()) return;  // everything is on the screen now
        pixels_ -= oldest->second.pixels;
        release(oldest->second);
        entries_.erase(oldest);
    }
}

void PictureTextures::endFrame() {
    frame_++;
    if (frame_ % kForgetFrames == 0) forgetUnused();
    trim();
}

}  // namespace engine
