// paint_ahead ASSETS INDEX OUT: paints the pictures the game's first frames
// show, at the window sizes it most often opens at, into OUT as entries of
// its disk cache, for the game to ship and read on its first start instead
// of painting them (as desktop games ship caches made ahead).
//
// The game itself does the painting, on its offscreen target (SDL's
// software renderer into memory: no display, no window, no sound heard):
// the first frame of its start scene and of the ride, at each size, in both
// of its languages, on a first start and the one after, the disk cache
// pointed at a folder of the tool's own.
// Whatever that run kept is the pack: the tiles and how their pictures fall
// into layers, the sounds played at once, the first lines of text. Each
// entry is named by the fingerprint the game looks it up by, so a game whose
// pictures, painter or cairo differ from the build's simply misses.
//
// Painting needs the game's font (its first frames show text); without it,
// or with assets that do not load, OUT is left empty and the game paints on
// its first start as it would without a pack. That is said, not failed: a
// build without the font is still a working build.
#include "app/GameComponents.h"
#include "platform/AssetIndex.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/sdl/WindowGame.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Size {
    int width, height;
};

// The window as the game opens it. Every size has pictures of its own (they
// are painted for the pixels they are shown at, and the scale follows the
// height to a thousandth of an octave), and they are large: 23 MiB for this
// one, 2.3 times that for a 1920x1080 fullscreen; so only the size every
// first start opens at is painted ahead. Fullscreen and windows the system
// resized paint on their first start as before.
constexpr Size kSizes[] = {{1280, 720}};
constexpr const char* kLanguages[] = {"ja", "en"};
// The first frame of each scene: what a start waits for. Later frames'
// tiles come a few at a time, and a growing picture's passing sizes are
// not worth their room.
constexpr int kFrames = 1;
// A first start and the next (the ride's first frame differs a little on a
// returning player's start, whose cache may be empty again).
constexpr int kStarts = 2;

bool isEntry(const fs::path& file) { return file.extension() == ".entry" || file.string().find(".entry.part") != std::string::npos; }

// Only what the tool itself writes there goes: entries.
void emptyOf(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && isEntry(it->path())) fs::remove(it->path(), error);
}

// One run of the game painting a scene's first frames, its entries kept in `work`.
void paint(const engine::AssetLibrary& assets, const engine::ComponentRegistry& registry, const std::string& scene,
           Size size, const char* language, const fs::path& work) {
    engine::DesktopOptions options;
    options.preferences = (work / "store.json").string();
    options.cache = (work / "cache").string();
    options.paintedAhead = "";  // none read: everything painted
    options.scene = scene;
    options.language = language;
    options.online = false;
    options.seed = 1;
    options.width = size.width;
    options.height = size.height;
    std::ostringstream console;  // the game's own lines are not the build's
    engine::WindowGame game(options, assets, registry, engine::WindowGame::Target::Offscreen, console);
    game.boot();
    for (int frame = 0; frame < kFrames; ++frame) {
        game.pumpEvents();
        game.step(1.0 / 60);
        game.render();
    }
}  // what waits for the disk is written as the game closes

// The entries of `from` into `to`; one already there is the same entry.
std::size_t moveEntries(const fs::path& from, const fs::path& to) {
    std::size_t moved = 0;
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".entry") continue;
        const fs::path target = to / it->path().filename();
        std::error_code failed;
        if (fs::exists(target, failed)) continue;
        fs::rename(it->path(), target, failed);
        moved += failed ? 0 : 1;
    }
    return moved;
}

std::uint64_t bytesOf(const fs::path& folder) {
    std::uint64_t bytes = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && isEntry(it->path())) bytes += it->file_size(error);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: paint_ahead ASSETS INDEX OUT\n";
        return 2;
    }
    const fs::path out = argv[3];
    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
        std::cerr << "paint_ahead: cannot make " << out.string() << ": " << error.message() << '\n';
        return 1;
    }
    emptyOf(out);

    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    const std::optional<engine::AssetIndex> index = engine::readAssetIndexFile(argv[2]);
    const engine::AssetLibrary assets = engine::AssetLibrary::load(
        argv[1], problems, engine::PictureReading::OnFirstUseWhenIndexed, index ? &*index : nullptr);
    if (!problems.empty()) {
        std::cerr << "paint_ahead: the assets in " << argv[1] << " do not load (trainride check-assets says why); "
                  << "nothing painted ahead\n";
        return 0;
    }
    std::vector<std::string> scenes = {assets.startScene()};
    if (assets.findScene("MainScene") && scenes.front() != "MainScene") scenes.push_back("MainScene");

    const fs::path work = out / ".painting";
    std::size_t entries = 0;
    try {
        for (const Size& size : kSizes)
            for (const char* language : kLanguages)
                for (const std::string& scene : scenes) {
                    fs::remove_all(work, error);  // a fresh store, then the one the first start left
                    for (int start = 0; start < kStarts; ++start) paint(assets, registry, scene, size, language, work);
                    entries += moveEntries(work / "cache", out);
                }
    } catch (const std::exception& e) {
        std::cerr << "paint_ahead: " << e.what() << "; the game paints its first frames when it first starts\n";
        emptyOf(out);
        entries = 0;
    }
    fs::remove_all(work, error);
    std::cout << "paint_ahead: " << entries << " entries, " << (bytesOf(out) + (1 << 19)) / (1 << 20) << " MiB in "
              << out.string() << '\n';
    return 0;
}
