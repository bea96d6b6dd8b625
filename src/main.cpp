// trainride: play the game in a window, run a script headless, or check the
// assets.
#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "platform/AssetCheck.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/headless/SimRunner.h"
#ifdef TRAINRIDE_HAVE_SDL
#include "platform/sdl/WindowGame.h"
#endif

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string assetsFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TRAINRIDE_ASSETS"); env && *env) return env;
    return TRAINRIDE_ASSET_DIR;
}

bool readScript(const std::string& path, std::string& text) {
    std::ostringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using trainride::CommandLine;
    CommandLine cl = trainride::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::cerr << "trainride: " << cl.error << "\n\n" << trainride::usageText();
        return 2;
    }
    if (cl.mode == CommandLine::Mode::Help) {
        std::cout << trainride::usageText();
        return 0;
    }

    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    const std::string folder = assetsFolder(cl.play.assets);
    engine::AssetLibrary assets = engine::AssetLibrary::load(folder, problems);

    if (cl.mode == CommandLine::Mode::CheckAssets) {
        auto found = engine::checkAssets(assets, registry);
        problems.insert(problems.end(), found.begin(), found.end());
        for (const auto& p : problems) std::cout << p.text() << '\n';
        std::cout << (problems.empty() ? "assets: all good (" : "assets: problems found (") << folder << ")\n";
        return problems.empty() ? 0 : 1;
    }
    for (const auto& p : problems) std::cerr << "assets: " << p.text() << '\n';

    if (cl.mode == CommandLine::Mode::Sim) {
        std::string text;
        if (!readScript(cl.script, text)) {
            std::cerr << "trainride: cannot read the script " << cl.script << '\n';
            return 2;
        }
        return engine::runSim(text, assets, registry, std::cout, std::cerr);
    }

    cl.play.assets = folder;
#ifdef TRAINRIDE_HAVE_SDL
    return engine::playInWindow(cl.play, assets, registry);
#else
    std::cerr << "trainride: this build has no window (SDL2, SDL2_ttf and SDL2_image were not found when it was\n"
                 "built). Install libsdl2-dev, libsdl2-ttf-dev and libsdl2-image-dev and build again\n"
                 "(./play.sh does), or run the game headless:\n"
                 "  trainride sim SCRIPT\n";
    return 1;
#endif
}
