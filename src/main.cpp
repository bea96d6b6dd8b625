// trainride: play the game in a window, run a script headless, or check the
// assets.
#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "app/GameContract.h"
#include "app/PersistedKeys.h"
#include "platform/AssetCheck.h"
#include "platform/AssetIndex.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/FilePreferences.h"
#include "platform/desktop/DataFolder.h"
#include "platform/headless/Monkey.h"
#include "platform/headless/SimRunner.h"
#include "platform/desktop/WindowModule.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace {

// The assets folder: the one given (--assets, else $TRAINRIDE_ASSETS), else
// the installed one beside the program, else the source tree's when the
// program runs from its build. Empty, with the reason, when there is none.
std::string assetsFolder(const std::string& given, std::string& missing) {
    std::string chosen = given, from = "--assets";
    if (const char* env = std::getenv("TRAINRIDE_ASSETS"); chosen.empty() && env && *env)
        chosen = env, from = "TRAINRIDE_ASSETS";
    std::error_code error;
    if (!chosen.empty()) {
        if (std::filesystem::is_directory(chosen, error)) return chosen;
        missing = "no assets folder at " + chosen + " (given by " + from + ")";
        return {};
    }
    const engine::DataFolder found = engine::findDataFolder(
        {engine::runningProgramFolder(), TRAINRIDE_INSTALLED_ASSETS, TRAINRIDE_BUILD_DIR, TRAINRIDE_ASSET_DIR});
    if (!found.path.empty()) return found.path.string();
    missing = found.looked.empty() ? "cannot find the assets: the system does not say where this program is"
                                   : "cannot find the assets; looked in";
    for (std::size_t i = 0; i < found.looked.size(); ++i) missing += (i ? " and " : " ") + found.looked[i].string();
    missing += " (give the folder with --assets DIR)";
    return {};
}

// The build's index of its assets: beside the program in its build folder,
// else at the installed place. Nothing when there is none.
std::optional<engine::AssetIndex> assetIndex() {
    const std::filesystem::path program = engine::runningProgramFolder();
    if (program.empty()) return std::nullopt;
    for (const auto& place : {program / "trainride-assets.index", program / TRAINRIDE_INSTALLED_INDEX})
        if (auto index = engine::readAssetIndexFile(place)) return index;
    return std::nullopt;
}

// A parent's --gate choice goes into the store the game plays with, so that
// it holds for every later run too.
void rememberGateChoice(const engine::DesktopOptions& play, bool gateAll) {
    const std::filesystem::path file =
        play.preferences.empty() ? engine::defaultPreferencesPath() : std::filesystem::path(play.preferences);
    engine::FilePreferences store(file, [](std::string_view line) { std::cerr << line << '\n'; });
    trainride::PersistedKeys(store).setGateAll(gateAll);
    std::cout << (gateAll ? "trainride: from now on every outbound link and the ad settings wait for the parental gate\n"
                          : "trainride: the parental gate stands in front of the maker's-apps button only\n");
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

// The monkey on the game's own store key and device; returns the exit status.
int runGameMonkey(const trainride::CommandLine& cl, const engine::AssetLibrary& assets,
                  const engine::ComponentRegistry& registry) {
    engine::MonkeySettings settings;
    settings.seed = cl.play.seed.value_or(1);
    settings.events = cl.monkey.events;
    settings.scene = cl.play.scene;
    settings.toleratedFaults = cl.monkey.toleratedFaults;
    settings.storeEdges = cl.monkey.storeEdges;
    settings.ranges = {{"SaveHeart", 0, INT32_MAX}};
    // An Android phone unless told otherwise: the platform with the most paths (ads, store links).
    const engine::PlatformKind platform =
        cl.play.platform == engine::PlatformKind::Other ? engine::PlatformKind::Android : cl.play.platform;
    settings.prelude = {std::string("device platform=") + engine::platformName(platform) +
                        " language=" + cl.play.language.value_or("ja") +
                        " online=" + (cl.play.online.value_or(true) ? "1" : "0")};
    if (!settings.scene.empty() && !assets.scenes().count(settings.scene)) {
        std::cerr << "trainride: there is no scene \"" << settings.scene << "\"\n";
        return 2;
    }
    engine::MonkeyResult result = engine::runMonkey(
        assets, registry, settings, engine::progressPrinter(std::cerr, ::isatty(2), settings.events));
    const engine::MonkeyFigures& f = result.figures;
    std::cout << "monkey: seed " << settings.seed << ", " << f.events << " events, " << f.boots << " boots, "
              << f.faults << " faults, at most " << f.maxObjects << " objects\n";
    for (const auto& [key, range] : f.seen)
        std::cout << "monkey: " << key << " from " << range.first << " to " << range.second << '\n';
    for (const auto& [kind, count] : f.faultsByKind)
        std::cout << "monkey: " << count << " x fault: " << kind << '\n';
    for (const auto& [scene, events] : f.eventsPerScene)
        std::cout << "monkey: " << events << " events in " << scene << '\n';
    if (result.violation.empty()) return 0;
    std::ofstream out(cl.monkey.out, std::ios::binary);
    out << engine::monkeyScriptText(settings, result);
    if (!out.flush()) {
        std::cerr << "trainride: cannot write " << cl.monkey.out << '\n';
        return 1;
    }
    std::cout << "monkey: " << result.violation << "\nmonkey: the shortest script found (" << result.shrunkEvents
              << " of " << result.failingEvents << " events) is in " << cl.monkey.out << '\n';
    return 1;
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
    if (cl.mode == CommandLine::Mode::Version) {
        std::cout << "trainride " << TRAINRIDE_VERSION << '\n';
        return 0;
    }

    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    std::string missing;
    const std::string folder = assetsFolder(cl.play.assets, missing);
    if (folder.empty()) {
        std::cerr << "trainride: " << missing << '\n';
        return 2;
    }
    // A headless run never draws: it reads a picture when a scene first uses it,
    // and, given the assets the build indexed, everything else too. A window
    // reads on first use only the very files the build indexed (so known to
    // load whole); any other folder is read and checked in full first, and
    // the game does not start on one it cannot read.
    const bool scripted = cl.mode == CommandLine::Mode::Sim;
    const bool windowed = cl.mode == CommandLine::Mode::Play;
    const std::optional<engine::AssetIndex> index = scripted || windowed ? assetIndex() : std::nullopt;
    const engine::PictureReading reading = scripted ? engine::PictureReading::OnFirstUse
                                           : windowed ? engine::PictureReading::OnFirstUseWhenIndexed
                                                      : engine::PictureReading::AllAtLoad;
    engine::AssetLibrary assets = engine::AssetLibrary::load(folder, problems, reading, index ? &*index : nullptr);

    if (cl.mode == CommandLine::Mode::CheckAssets) {
        auto found = engine::checkAssets(assets, registry);
        problems.insert(problems.end(), found.begin(), found.end());
        found = engine::checkContract(assets, trainride::gameContract());
        problems.insert(problems.end(), found.begin(), found.end());
        for (const auto& p : problems) std::cout << p.text() << '\n';
        std::cout << (problems.empty() ? "assets: all good (" : "assets: problems found (") << folder << ")\n";
        return problems.empty() ? 0 : 1;
    }
    if (!problems.empty()) {
        // A game missing some of its scenes or pictures would break in front
        // of a child; better not to start.
        for (const auto& p : problems) std::cerr << "assets: " << p.text() << '\n';
        std::cerr << "trainride: the game cannot start: the assets in " << folder << " cannot be read\n";
        return 1;
    }

    if (cl.mode == CommandLine::Mode::Monkey) return runGameMonkey(cl, assets, registry);

    if (cl.mode == CommandLine::Mode::Sim) {
        std::string text;
        if (!readScript(cl.script, text)) {
            std::cerr << "trainride: cannot read the script " << cl.script << '\n';
            return 2;
        }
        const int status = engine::runSim(text, assets, registry, std::cout, std::cerr);
        // The run is over and so is the process: the system takes the assets'
        // memory back at once, far quicker than freeing them entry by entry.
        std::cout.flush();
        std::exit(status);
    }

    if (cl.gateAll) rememberGateChoice(cl.play, *cl.gateAll);
    cl.play.assets = folder;
#ifdef TRAINRIDE_WINDOW_MODULE
    // Beside the program in its build folder, else at the installed place.
    const std::filesystem::path program = engine::runningProgramFolder();
    const engine::WindowModule window = engine::openWindowModule(
        {program, program.empty() ? program : program / TRAINRIDE_INSTALLED_WINDOW_MODULE}, TRAINRIDE_WINDOW_MODULE);
    if (!window.play) {
        std::cerr << "trainride: " << window.error << '\n';
        return 1;
    }
    return window.play(cl.play, assets, registry);
#else
    std::cerr << "trainride: this build has no window (SDL2, SDL2_ttf and SDL2_image were not found when it was\n"
                 "built). Install libsdl2-dev, libsdl2-ttf-dev and libsdl2-image-dev and build again\n"
                 "(./play.sh does), or run the game headless:\n"
                 "  trainride sim SCRIPT\n";
    return 1;
#endif
}
