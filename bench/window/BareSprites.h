#pragma once
// The bare SDL program the window's frame time, memory and start are
// compared with: the same software renderer at the same size, drawing the
// sprites the game's frame shows as textures of their own, each the size it
// is shown at and already looking as it does on the screen (mirrored where
// the game shows it mirrored), copied where the game copies it, tinted and
// faded by SDL as the game tints and fades it. No game, no assets, no font.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace window_bench {

struct BareSprite {
    SDL_Rect box{};        // target pixels; the texture is this size
    float angle = 0;       // degrees clockwise, about the box's middle
    SDL_Color modulation{255, 255, 255, 255};
    std::vector<Uint32> pixels;  // ARGB8888, straight alpha, rows from the top
};

// The game's background, which both sides clear to.
inline constexpr SDL_Color kBackground{244, 241, 232, 255};

// The software renderer on a surface, as the game's offscreen picture uses,
// with every sprite a static texture made once.
class BareCanvas {
public:
    BareCanvas(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    BareCanvas(int width, int height, const std::vector<BareSprite>& sprites) : BareCanvas(width, height) {
        for (const BareSprite& s : sprites) add(s);
    }
    ~BareCanvas() {
        for (const Drawn& d : drawn_) SDL_DestroyTexture(d.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    BareCanvas(const BareCanvas&) = delete;
    BareCanvas& operator=(const BareCanvas&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    // The sprite becomes a texture; its pixels are not kept.
    bool add(const BareSprite& s) {
        if (!renderer_) return false;
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.box.w, s.box.h);
        if (!t) return false;
        SDL_UpdateTexture(t, nullptr, s.pixels.data(), s.box.w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, s.modulation.r, s.modulation.g, s.modulation.b);
        SDL_SetTextureAlphaMod(t, s.modulation.a);
        drawn_.push_back({t, s.box, s.angle});
        return true;
    }
    void drawFrame() {
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer_);
        for (const Drawn& d : drawn_) {
            if (d.angle == 0) SDL_RenderCopy(renderer_, d.texture, nullptr, &d.box);
            else SDL_RenderCopyEx(renderer_, d.texture, nullptr, &d.box, d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    struct Drawn {
        SDL_Texture* texture;
        SDL_Rect box;
        double angle;
    };
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<Drawn> drawn_;
};

inline std::size_t spriteBytes(const std::vector<BareSprite>& sprites) {
    std::size_t bytes = 0;
    for (const BareSprite& s : sprites) bytes += s.pixels.size() * sizeof(Uint32);
    return bytes;
}

// A sprite file, as the bare program loads its pictures: for each sprite the
// box, angle and modulation, then its pixels.
inline bool writeSprites(const std::string& path, const std::vector<BareSprite>& sprites) {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](const void* data, std::size_t bytes) { out.write(static_cast<const char*>(data), std::streamsize(bytes)); };
    const std::uint32_t count = std::uint32_t(sprites.size());
    put(&count, sizeof count);
    for (const BareSprite& s : sprites) {
        put(&s.box, sizeof s.box);
        put(&s.angle, sizeof s.angle);
        put(&s.modulation, sizeof s.modulation);
        put(s.pixels.data(), s.pixels.size() * sizeof(Uint32));
    }
    return bool(out);
}

// Hands each sprite of the file to `take` in turn, as a program loads its
// pictures one by one; false when the file is short or malformed.
template <typename Take>
bool readSprites(const std::string& path, Take take) {
    std::ifstream in(path, std::ios::binary);
    auto get = [&in](void* data, std::size_t bytes) { return bool(in.read(static_cast<char*>(data), std::streamsize(bytes))); };
    std::uint32_t count = 0;
    if (!get(&count, sizeof count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        BareSprite s;
        if (!get(&s.box, sizeof s.box) || !get(&s.angle, sizeof s.angle) || !get(&s.modulation, sizeof s.modulation))
            return false;
        if (s.box.w <= 0 || s.box.h <= 0 || s.box.w > 16384 || s.box.h > 16384) return false;
        s.pixels.resize(std::size_t(s.box.w) * std::size_t(s.box.h));
        if (!get(s.pixels.data(), s.pixels.size() * sizeof(Uint32)) || !take(s)) return false;
    }
    return count > 0;
}

}  // namespace window_bench
