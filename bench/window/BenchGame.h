#pragma once
// The game as the window benchmarks run it: the real assets and components
// on the offscreen target (SDL's software renderer), 1280x720, a fixed seed,
// in the ride scene when the assets have it and the demo scene otherwise.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/sdl/WindowGame.h"

#include <memory>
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
    BenchGame(const std::string& assetsFolder, const std::string& preferencesFile) {
        trainride::registerGameComponents(registry_);
        assets_ = engine::AssetLibrary::load(assetsFolder, problems_);
        engine::DesktopOptions options;
        options.assets = assetsFolder;
        options.preferences = preferencesFile;
        options.scene = benchScene(assets_);
        options.language = "ja";
        options.online = false;
        options.seed = 1;
        game_ = std::make_unique<engine::WindowGame>(options, assets_, registry_, engine::WindowGame::Target::Offscreen,
                                                     console_);
        game_->boot();
    }

    engine::WindowGame& game() { return *game_; }
    const engine::AssetLibrary& assets() const { return assets_; }
    std::string scene() const { return benchScene(assets_); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            game_->step(1.0 / 60);
            game_->render();
        }
    }

private:
    engine::ComponentRegistry registry_;
    std::vector<engine::AssetProblem> problems_;
    engine::AssetLibrary assets_;
    std::ostringstream console_;  // the game's log lines are not the benchmark's
    std::unique_ptr<engine::WindowGame> game_;
};

}  // namespace window_bench
