// One side of the window benchmark's process comparisons, run as a process
// of its own so that its start and peak resident memory are its alone:
//   window_bench_child game ASSETS PREFS FRAMES [CACHE [PAINTED]]  the game's scene, frame after frame
//   window_bench_child game-every ASSETS PREFS FRAMES  the same, then every picture of the cast
//   window_bench_child bare SPRITES FRAMES            the bare SDL program, the same sprites
// Each prints when its first frame was presented (steady clock, ns) and,
// when it is done, its peak (VmHWM, in KiB). With a CACHE folder the game
// keeps its painted pictures and sounds there and reads them back from it
// (a warm start); without one it keeps none. With a PAINTED folder as well,
// what the cache misses is read from the pictures the build painted ahead
// there (the built game's first start). The kernel's figure for a child
// (wait4) would not do: a child started with posix_spawn inherits the
// parent's high-water mark until it execs.
//
//   window_bench_child frame-times ASSETS PREFS FRAMES window|offscreen
// times each of FRAMES frames of the game at 1280x720 (events, step,
// drawing, presenting) after it has settled, and prints the median and the
// 99th percentile in ms. A window needs a display (Xvfb will do).
#include "BareSprites.h"
#include "BenchGame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSettleFrames = 120;

long peakKib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            break;
        }
        std::getline(status, key);
    }
    return value;
}

void sayFirstFrame() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    std::cout << "first_frame_ns " << ns << '\n';
}

// What the caches were asked for and what they had to make anew.
struct CacheCounts {
    double pictures = 0, picturesDrawn = 0, tiles = 0, tilesPainted = 0, lines = 0, linesRendered = 0;
    explicit CacheCounts(engine::WindowGame& game) {
        engine::PictureTextures& cache = game.sceneRenderer().pictures();
        pictures = double(cache.lookups()), picturesDrawn = double(cache.drawn());
        tiles = double(cache.tileLookups()), tilesPainted = double(cache.painted());
        lines = double(game.text().lookups()), linesRendered = double(game.text().rendered());
    }
};

double hitRate(double asked, double made) { return asked > 0 ? 1 - made / asked : 1; }

// The share of the ride's lookups since `before` that found what they asked for.
void sayHitRates(engine::WindowGame& game, const CacheCounts& before, const std::string& prefix) {
    const CacheCounts now(game);
    auto say = [&prefix](const char* key, double value) { std::cout << prefix << key << ' ' << value << '\n'; };
    say("picture_hit_rate", hitRate(now.pictures - before.pictures, now.picturesDrawn - before.picturesDrawn));
    say("tile_hit_rate", hitRate(now.tiles - before.tiles, now.tilesPainted - before.tilesPainted));
    say("text_hit_rate", hitRate(now.lines - before.lines, now.linesRendered - before.linesRendered));
    say("pictures_drawn", now.picturesDrawn - before.picturesDrawn);
    say("tiles_painted", now.tilesPainted - before.tilesPainted);
    say("lines_rendered", now.linesRendered - before.linesRendered);
}

void sayCaches(engine::WindowGame& game) {
    std::cout << "cache_pixels " << game.sceneRenderer().pictures().pixels() << '\n'
              << "text_pixels " << game.text().pixels() << '\n'
              << "layers_recorded_again " << game.sceneRenderer().pictures().recordedAgain() << '\n';
}

int runGame(const std::string& assets, const std::string& preferences, int frames, bool everyPicture,
            const std::string& cache = {}, const std::string& paintedAhead = {}) {
    window_bench::BenchGame bench(assets, preferences, engine::WindowGame::Target::Offscreen, cache, paintedAhead);
    bench.frame();
    sayFirstFrame();
    std::cout << "first_frame_tiles_painted "
              << bench.game().sceneRenderer().pictures().painted() - bench.game().sceneRenderer().pictures().readBack()
              << '\n';
    const int settle = std::min(frames - 1, kSettleFrames);
    bench.frames(settle);
    const CacheCounts settled(bench.game());
    bench.frames(frames - 1 - settle);
    sayHitRates(bench.game(), settled, "");
    if (everyPicture) {
        std::cout << "pictures_shown " << bench.showEveryPicture() << '\n';
        // The ride again once the cast has passed through the caches.
        const CacheCounts after(bench.game());
        bench.frames(kSettleFrames);
        sayHitRates(bench.game(), after, "after_");
    }
    sayCaches(bench.game());
    return 0;
}

int runBare(const std::string& spritesFile, int frames) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    int status = 1;
    {
        window_bench::BareCanvas canvas(1280, 720);
        if (window_bench::readSprites(spritesFile, [&canvas](const window_bench::BareSprite& s) { return canvas.add(s); })) {
            canvas.drawFrame();
            sayFirstFrame();
            for (int i = 1; i < frames; ++i) canvas.drawFrame();
            status = 0;
        }
    }
    SDL_Quit();
    return status;
}

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    return values[at];
}

int runFrameTimes(const std::string& assets, const std::string& preferences, int frames, const std::string& target) {
    const bool window = target == "window";
    if (!window && target != "offscreen") return 2;
    window_bench::BenchGame bench(assets, preferences,
                                  window ? engine::WindowGame::Target::Window : engine::WindowGame::Target::Offscreen);
    bench.frames(kSettleFrames);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        bench.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const engine::ScreenSize screen = bench.game().screen();
    std::cout << "target " << target << " renderer " << rendererName(bench.game().renderer()) << " size "
              << screen.width << 'x' << screen.height << " frames " << frames << '\n'
              << "median_ms " << percentile(ms, 0.5) << '\n'
              << "p99_ms " << percentile(ms, 0.99) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int status = 2;
    if ((mode == "game" || mode == "game-every") && argc == 5)
        status = runGame(argv[2], argv[3], std::max(1, std::stoi(argv[4])), mode == "game-every");
    else if (mode == "game" && (argc == 6 || argc == 7))
        status = runGame(argv[2], argv[3], std::max(1, std::stoi(argv[4])), false, argv[5], argc == 7 ? argv[6] : "");
    else if (mode == "bare" && argc == 4) status = runBare(argv[2], std::max(1, std::stoi(argv[3])));
    else if (mode == "frame-times" && argc == 6)
        return runFrameTimes(argv[2], argv[3], std::max(1, std::stoi(argv[4])), argv[5]);
    else
        std::cerr << "usage: window_bench_child game|game-every ASSETS PREFS FRAMES | game ASSETS PREFS FRAMES CACHE [PAINTED]\n"
                     "       window_bench_child bare SPRITES FRAMES\n"
                     "       window_bench_child frame-times ASSETS PREFS FRAMES window|offscreen\n";
    if (status == 0) std::cout << "peak_kib " << peakKib() << '\n';
    return status;
}
