// The window's cost: the rendered frame of the game's full scene against a
// bare SDL program that copies the same sprites as textures (each the size
// the game shows it, looking as it does there) on the same software
// renderer at 1280x720; and the start to the first frame and the peak
// resident memory of each, run as separate processes.
#ifdef TRAINRIDE_HAVE_SDL

#include "window/BareSprites.h"
#include "window/BenchGame.h"

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using window_bench::BareSprite;
using window_bench::BenchGame;
using Clock = std::chrono::steady_clock;

// Enough frames for the scene to get going before the clock starts.
constexpr int kSettleFrames = 120;
constexpr int kChildFrames = 600;
// Starts of each side, taken in turns so that both meet the same load.
constexpr int kStartPairs = 7;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "window-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

void reportFrame(benchmark::State& state, BenchGame& bench) {
    const engine::FrameStats& stats = bench.game().stats();
    state.counters["items"] = double(stats.items);
    state.counters["quads"] = double(stats.quads);
    state.counters["texts"] = double(stats.texts);
    state.counters["rasterised"] = double(stats.rasterised);
    state.counters["painted"] = double(stats.painted);
    state.SetLabel(bench.scene());
}

// A frame as the player gets it: the engine's step, then the drawing.
void WindowFrame(benchmark::State& state) {
    TempFolder folder;
    BenchGame bench(TRAINRIDE_ASSET_DIR, (folder / "prefs.json").string());
    bench.frames(kSettleFrames);
    const std::uint64_t renderedBefore = bench.game().text().rendered();
    for (auto _ : state) bench.frames(1);
    reportFrame(state, bench);
    state.counters["text_renders"] = benchmark::Counter(double(bench.game().text().rendered() - renderedBefore),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(WindowFrame)->Unit(benchmark::kMillisecond);

// The drawing alone, of a scene that stands still.
void WindowRender(benchmark::State& state) {
    TempFolder folder;
    BenchGame bench(TRAINRIDE_ASSET_DIR, (folder / "prefs.json").string());
    bench.frames(kSettleFrames);
    for (auto _ : state) bench.game().render();
    reportFrame(state, bench);
}
BENCHMARK(WindowRender)->Unit(benchmark::kMillisecond);

// ---- the bare program: the scene's sprites as textures, no game ----

std::vector<BareSprite> sceneSprites() {
    TempFolder folder;
    BenchGame bench(TRAINRIDE_ASSET_DIR, (folder / "prefs.json").string());
    bench.frames(kSettleFrames);
    return bench.spritesOfNextFrame();
}

void reportSprites(benchmark::State& state, const std::vector<BareSprite>& sprites) {
    state.counters["sprites"] = double(sprites.size());
    state.counters["sprite_MiB"] = double(window_bench::spriteBytes(sprites)) / (1 << 20);
}

void BareSdlFrame(benchmark::State& state) {
    const std::vector<BareSprite> sprites = sceneSprites();
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        window_bench::BareCanvas canvas(1280, 720, sprites);
        for (auto _ : state) canvas.drawFrame();
    }
    SDL_Quit();
    reportSprites(state, sprites);
}
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game's frame and the bare program's, one after the other in every
// iteration, so both meet the same load; medians and their ratio.
void WindowFrameVsBare(benchmark::State& state) {
    TempFolder folder;
    BenchGame bench(TRAINRIDE_ASSET_DIR, (folder / "prefs.json").string());
    bench.frames(kSettleFrames);
    const std::vector<BareSprite> sprites = bench.spritesOfNextFrame();
    window_bench::BareCanvas canvas(1280, 720, sprites);
    std::vector<double> game, bare;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bench.frame();
        const Clock::time_point between = Clock::now();
        canvas.drawFrame();
        game.push_back(millisecondsOf(between - start));
        bare.push_back(millisecondsOf(Clock::now() - between));
    }
    state.counters["game_ms"] = median(game);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(bare) > 0 ? median(game) / median(bare) : 0;
    reportSprites(state, sprites);
    state.SetLabel(bench.scene());
}
BENCHMARK(WindowFrameVsBare)->Unit(benchmark::kMillisecond);

// ---- start and peak memory, each side in a process of its own ----

// What a child said (its "key value" lines), with "spawned_ns" for when it
// was started; nothing when it failed.
std::map<std::string, double> runChild(const std::vector<std::string>& arguments) {
    std::vector<std::string> args{WINDOW_BENCH_CHILD};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int report[2];
    if (pipe(report) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const auto spawned = Clock::now().time_since_epoch();
    const int started = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    std::string said;
    char buffer[256];
    ssize_t got;
    while (started == 0 && (got = read(report[0], buffer, sizeof buffer)) > 0) said.append(buffer, std::size_t(got));
    close(report[0]);
    if (started != 0) return {};
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::map<std::string, double> values;
    std::istringstream lines(said);
    std::string key;
    double value = 0;
    while (lines >> key >> value) values[key] = value;
    values["spawned_ns"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(spawned).count());
    return values;
}

// Milliseconds from the child's start to its first frame, or a negative number.
double startOf(const std::map<std::string, double>& said) {
    const auto first = said.find("first_frame_ns");
    if (first == said.end()) return -1;
    return (first->second - said.at("spawned_ns")) / 1e6;
}

class ChildSides {
public:
    ChildSides() : sprites_(sceneSprites()) { window_bench::writeSprites(spritesFile(), sprites_); }
    std::map<std::string, double> game(int frames, const char* mode = "game") {
        return runChild({mode, TRAINRIDE_ASSET_DIR, (folder_ / "prefs.json").string(), std::to_string(frames)});
    }
    // The game keeping its painted pictures and sounds in a cache folder:
    // emptied first for a cold start, as an earlier run left it for a warm one.
    // With `paintedAhead`, the pictures the build painted ahead are read
    // where the cache misses (the built game's first start, when it is cold).
    std::map<std::string, double> gameWithCache(int frames, bool cold, const std::string& paintedAhead = {}) {
        std::error_code ignored;
        if (cold) fs::remove_all(folder_ / "cache", ignored);
        std::vector<std::string> args{"game", TRAINRIDE_ASSET_DIR, (folder_ / "prefs.json").string(),
                                      std::to_string(frames), (folder_ / "cache").string()};
        if (!paintedAhead.empty()) args.push_back(paintedAhead);
        return runChild(args);
    }
    std::map<std::string, double> bare(int frames) { return runChild({"bare", spritesFile(), std::to_string(frames)}); }
    const std::vector<BareSprite>& sprites() const { return sprites_; }

private:
    std::string spritesFile() const { return (folder_ / "sprites.bin").string(); }
    TempFolder folder_;
    std::vector<BareSprite> sprites_;
};

double peakOf(const std::map<std::string, double>& said) {
    const auto peak = said.find("peak_kib");
    return peak == said.end() ? -1 : peak->second / 1024;
}

// The game after its frames, and again with every picture of the cast shown
// as well (the cache as full as its bound lets it), against the bare program.
void WindowPeakMemory(benchmark::State& state) {
    ChildSides sides;
    double game = -1, full = -1, bare = -1, cached = 0;
    for (auto _ : state) {
        const auto g = sides.game(kChildFrames), f = sides.game(kChildFrames, "game-every"), b = sides.bare(kChildFrames);
        game = peakOf(g), full = peakOf(f), bare = peakOf(b);
        if (f.count("cache_pixels")) cached = f.at("cache_pixels") * 4 / (1 << 20);
    }
    if (game < 0 || full < 0 || bare < 0) state.SkipWithError("a child process failed");
    state.counters["game_peak_MiB"] = game;
    state.counters["every_picture_peak_MiB"] = full;
    state.counters["every_picture_cache_MiB"] = cached;
    state.counters["bare_peak_MiB"] = bare;
    state.counters["over_bare_MiB"] = game - bare;
    state.counters["every_picture_over_bare_MiB"] = full - bare;
    reportSprites(state, sides.sprites());
}
BENCHMARK(WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the process's start to its first frame presented, in turns: the bare
// program, the game with its cache of painted pictures and sounds empty (a
// first start), the game again on the cache that start filled, and the game
// keeping no cache at all.
// `cold` is a first start with nothing kept, `warm` one reading what the
// start before kept, `built` the built game's first start (the user's cache
// empty, the pictures the build painted ahead there to read), `off` a start
// keeping nothing and reading nothing.
void WindowStart(benchmark::State& state) {
    ChildSides sides;
    const std::string paintedAhead = TRAINRIDE_PAINTED_AHEAD;
    std::error_code error;
    const bool built = !paintedAhead.empty() && !fs::is_empty(paintedAhead, error) && !error;
    std::vector<double> cold, warm, first, off, bare, coldRatio, warmRatio, firstRatio, offRatio;
    double firstPainted = 0;
    for (auto _ : state) {
        for (int i = 0; i < kStartPairs; ++i) {
            const double b = startOf(sides.bare(1)), c = startOf(sides.gameWithCache(1, true)),
                         w = startOf(sides.gameWithCache(1, false));
            const auto builtSide = built ? sides.gameWithCache(1, true, paintedAhead) : std::map<std::string, double>{};
            const double f = built ? startOf(builtSide) : 0, o = startOf(sides.game(1));
            if (c < 0 || w < 0 || f < 0 || o < 0 || b <= 0) {
                state.SkipWithError("a child process failed");
                return;
            }
            cold.push_back(c), warm.push_back(w), off.push_back(o), bare.push_back(b);
            coldRatio.push_back(c / b), warmRatio.push_back(w / b), offRatio.push_back(o / b);
            if (built) {
                first.push_back(f), firstRatio.push_back(f / b);
                firstPainted = builtSide.count("first_frame_tiles_painted") ? builtSide.at("first_frame_tiles_painted") : -1;
            }
        }
    }
    state.counters["off_ms"] = median(off);
    state.counters["off_ratio"] = median(offRatio);
    state.counters["cold_ms"] = median(cold);
    state.counters["warm_ms"] = median(warm);
    state.counters["bare_ms"] = median(bare);
    state.counters["cold_ratio"] = median(coldRatio);
    state.counters["warm_ratio"] = median(warmRatio);
    if (built) {
        state.counters["built_ms"] = median(first);
        state.counters["built_ratio"] = median(firstRatio);
        state.counters["built_tiles_painted"] = firstPainted;  // of the first frame's: what the build did not paint
    }
    reportSprites(state, sides.sprites());
}
BENCHMARK(WindowStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // TRAINRIDE_HAVE_SDL
