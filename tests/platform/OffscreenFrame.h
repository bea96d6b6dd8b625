#pragma once
// A game on the offscreen target, for tests that read its frames back pixel
// by pixel: assets from one document (or the game's own), a store in a
// folder of the test's own, and the frame as 0xRRGGBB pixels.
// The game's own assets come with every component of the game.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/WindowGame.h"

#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

class OffscreenFrame : public testing::Test {
protected:
    ~OffscreenFrame() override {
        game.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // Opens the game on `document` (the game's assets when empty).
    void open(const std::string& document, DesktopOptions options) {
        game.reset();  // it holds the assets
        problems.clear();
        if (document.empty()) {
            assets = AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
            if (!gameComponents) trainride::registerGameComponents(registry);
            gameComponents = true;
        } else {
            assets = AssetLibrary::fromDocuments({{"test.json", document}}, problems);
        }
        ASSERT_TRUE(problems.empty()) << problems.front().message;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '-';
        folder = std::filesystem::path(testing::TempDir()) / ("frame-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.preferences = (folder / "prefs.json").string();
        options.online = false;
        if (!options.seed) options.seed = 1;
        game = std::make_unique<WindowGame>(options, assets, registry, WindowGame::Target::Offscreen, console);
        game->boot();
        game->step(1.0 / 60);
    }
    void open(const std::string& document, int width, int height) {
        DesktopOptions options;
        options.width = width;
        options.height = height;
        open(document, options);
    }

    void render() {
        game->render();
        const ScreenSize s = game->screen();
        pixels.assign(std::size_t(s.width) * std::size_t(s.height), 0);
        ASSERT_EQ(SDL_RenderReadPixels(game->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), s.width * 4),
                  0);
    }
    // 0xRRGGBB at screen pixel (x, y), y down.
    unsigned atScreen(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(game->screen().width) + std::size_t(x)] & 0xFFFFFF;
    }
    // World units to screen pixels, y down.
    float pixelsPerUnit() const { return float(game->screen().height) / kViewHeight; }
    int screenX(float x) const { return int(float(game->screen().width) / 2 + x * pixelsPerUnit()); }
    int screenY(float y) const { return int(float(game->screen().height) / 2 - y * pixelsPerUnit()); }
    unsigned atWorld(float x, float y) const { return atScreen(screenX(x), screenY(y)); }
    GameObject& object(const char* name) { return game->engine().scene().objectNamed(name); }

    ComponentRegistry registry;
    bool gameComponents = false;
    std::vector<AssetProblem> problems;
    AssetLibrary assets;
    std::filesystem::path folder;
    std::ostringstream console;
    std::unique_ptr<WindowGame> game;
    std::vector<Uint32> pixels;
};

// Whether two 0xRRGGBB colours are within `tolerance` in every channel.
inline bool nearColour(unsigned rgb, unsigned expected, int tolerance = 3) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
