#pragma once
// The bare SDL program the window's frame time and memory are compared
// with: the same renderer, the same size, and one plain filled rectangle
// for every picture and text the game's scene draws, where it draws it.
#include <SDL.h>

#include <fstream>
#include <string>
#include <vector>

namespace window_bench {

struct BareSprite {
    SDL_FRect box;
    SDL_Color colour;
};

// The software renderer on a surface, as the game's offscreen picture uses.
class BareCanvas {
public:
    BareCanvas(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    }
    ~BareCanvas() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    BareCanvas(const BareCanvas&) = delete;
    BareCanvas& operator=(const BareCanvas&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    void drawFrame(const std::vector<BareSprite>& sprites) {
        SDL_SetRenderDrawColor(renderer_, 244, 241, 232, 255);
        SDL_RenderClear(renderer_);
        for (const BareSprite& s : sprites) {
            SDL_SetRenderDrawBlendMode(renderer_, s.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
            SDL_RenderFillRectF(renderer_, &s.box);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

// One sprite a line: x y w h r g b a.
inline void writeSprites(const std::string& path, const std::vector<BareSprite>& sprites) {
    std::ofstream out(path);
    for (const BareSprite& s : sprites)
        out << s.box.x << ' ' << s.box.y << ' ' << s.box.w << ' ' << s.box.h << ' ' << int(s.colour.r) << ' '
            << int(s.colour.g) << ' ' << int(s.colour.b) << ' ' << int(s.colour.a) << '\n';
}

inline std::vector<BareSprite> readSprites(const std::string& path) {
    std::vector<BareSprite> sprites;
    std::ifstream in(path);
    BareSprite s;
    int r, g, b, a;
    while (in >> s.box.x >> s.box.y >> s.box.w >> s.box.h >> r >> g >> b >> a) {
        s.colour = {Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
        sprites.push_back(s);
    }
    return sprites;
}

}  // namespace window_bench
