#pragma once
// The game as the window benchmarks run it: the real assets and components
// on the offscreen target (SDL's software renderer) or in a window,
// 1280x720, a fixed seed, in the ride scene when the assets have it and the
// demo scene otherwise. Painted pictures and sounds are kept between runs
// only in the cache folder given; none is kept without one. Pictures painted
// ahead by the build are read only from the folder given for them.
#include "BareSprites.h"

#include "app/GameComponents.h"
#include "platform/AssetIndex.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/WindowGame.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace window_bench {

inline std::string benchScene(const engine::AssetLibrary& assets) {
    return assets.findScene("MainScene") ? "MainScene" : "DemoScene";
}

class BenchGame {
public:
    BenchGame(const std::string& assetsFolder, const std::string& preferencesFile,
              engine::WindowGame::Target target = engine::WindowGame::Target::Offscreen,
              const std::string& cacheFolder = {}, const std::string& paintedAhead = {}) {
        trainride::registerGameComponents(registry_);
        // As the game reads them for a window: the build's index vouching for
        // the files, each entry when first used; any other folder read in full.
        const std::optional<engine::AssetIndex> index = engine::readAssetIndexFile(TRAINRIDE_ASSET_INDEX);
        assets_ = engine::AssetLibrary::load(assetsFolder, problems_, engine::PictureReading::OnFirstUseWhenIndexed,
                                             index ? &*index : nullptr);
        engine::DesktopOptions options;
        options.assets = assetsFolder;
        options.preferences = preferencesFile;
        options.cache = cacheFolder;
        options.noCache = cacheFolder.empty();
        options.paintedAhead = paintedAhead;  // none unless given, wherever the program is
        options.scene = benchScene(assets_);
        options.language = "ja";
        options.online = false;
        options.seed = 1;
        game_ = std::make_unique<engine::WindowGame>(options, assets_, registry_, target, console_);
        game_->boot();
    }

    engine::WindowGame& game() { return *game_; }
    const engine::AssetLibrary& assets() const { return assets_; }
    std::string scene() const { return benchScene(assets_); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void frame() {
        game_->pumpEvents();
        game_->step(1.0 / 60);
        game_->render();
    }

    // Every picture the game's templates show, each at its template's size
    // in the middle of the screen, a few a frame between the scene's frames:
    // the picture cache fills as far as its bound lets it, with far more of
    // the cast (trains, cars, buttons, pop-ups, characters) than one frame
    // shows. Returns how many pictures were shown.
    std::size_t showEveryPicture(int perFrame = 16) {
        std::vector<Shown> shown;
        for (const auto& [name, desc] : assets_.templates()) addPictures(desc, 1, shown);
        const engine::ScreenSize screen = game_->screen();
        const engine::Affine world = engine::worldToScreen(screen);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (i % std::size_t(perFrame) == 0) frame();
            // A canvas's templates count in the canvas's pixels, not world
            // units: none is shown larger than the screen.
            const engine::Rect& box = shown[i].picture->bounds;
            float pixels = shown[i].scale * world.a;
            if (!box.empty()) pixels = std::min({pixels, float(screen.width) / box.w, float(screen.height) / box.h});
            game_->sceneRenderer().drawPicture(*shown[i].picture, world * engine::Affine::scaling(pixels / world.a, pixels / world.a),
                                               0xFFFFFFFF);
        }
        frame();
        return shown.size();
    }

    // The next frame's sprites as the bare program draws them: every texture
    // the frame copies, read back at the size it is shown and looking as it
    // does there.
    std::vector<BareSprite> spritesOfNextFrame() {
        std::vector<engine::TextureCopy> copies;
        game_->sceneRenderer().logCopies(&copies);
        frame();
        game_->sceneRenderer().logCopies(nullptr);
        std::vector<BareSprite> sprites;
        for (const engine::TextureCopy& copy : copies) {
            BareSprite s = readBack(copy);
            if (!s.pixels.empty()) sprites.push_back(std::move(s));
        }
        return sprites;
    }

private:
    struct Shown {
        const engine::PictureDesc* picture;
        float scale;
    };
    void addPictures(const engine::ObjectDesc& desc, float scale, std::vector<Shown>& shown) {
        scale *= std::abs(desc.scale.x);
        for (const engine::ComponentDesc& component : desc.components) {
            if (component.type != "Sprite" || !component.fields.contains("picture") ||
                !component.fields["picture"].is_string())
                continue;
            if (const engine::PictureDesc* picture = assets_.findPicture(component.fields["picture"].get<std::string>()))
                shown.push_back({picture, scale});
        }
        for (const engine::ObjectDesc& child : desc.children) addPictures(child, scale, shown);
    }

    BareSprite readBack(const engine::TextureCopy& copy) {
        SDL_Renderer* renderer = game_->renderer();
        BareSprite s;
        s.box = {int(std::lround(copy.box.x)), int(std::lround(copy.box.y)), std::max(1, int(std::lround(copy.box.w))),
                 std::max(1, int(std::lround(copy.box.h)))};
        // A half turn keeps the box, so it is part of the look; other turns stay SDL's.
        const bool halfTurns = std::abs(std::remainder(copy.angle, 180.0f)) < 0.01f;
        s.angle = halfTurns ? 0 : copy.angle;
        s.modulation = {engine::red(copy.modulation), engine::green(copy.modulation), engine::blue(copy.modulation),
                        engine::alpha(copy.modulation)};
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.box.w, s.box.h);
        if (!target) return {};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(copy.texture, &blend);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy.texture, 255);
        const SDL_Rect all{0, 0, s.box.w, s.box.h};
        SDL_RenderCopyEx(renderer, copy.texture, nullptr, &all, halfTurns ? copy.angle : 0, nullptr, copy.flip);
        s.pixels.resize(std::size_t(s.box.w) * std::size_t(s.box.h));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s.pixels.data(), s.box.w * 4) != 0)
            s.pixels.clear();
        SDL_SetTextureBlendMode(copy.texture, blend);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(target);
        return s;
    }

    engine::ComponentRegistry registry_;
    std::vector<engine::AssetProblem> problems_;
    engine::AssetLibrary assets_;
    std::ostringstream console_;  // the game's log lines are not the benchmark's
    std::unique_ptr<engine::WindowGame> game_;
};

}  // namespace window_bench
