// The window's cost: the rendered frame of the game's full scene against a
// bare SDL program that fills one rectangle for every picture and text the
// scene draws, on the same software renderer at 1280x720; and the peak
// resident memory of each, run as separate processes.
#ifdef TRAINRIDE_HAVE_SDL

#include "window/BareSprites.h"
#include "window/BenchGame.h"

#include "platform/Engine.h"
#include "platform/Picture.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using window_bench::BareSprite;
using window_bench::BenchGame;

// Enough frames for the scene to get going before the clock starts.
constexpr int kSettleFrames = 120;
constexpr int kChildFrames = 600;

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

// ---- the bare program's sprites: what the scene draws, as plain boxes ----

engine::Rect boxOf(const engine::DrawItem& item) {
    if (item.kind == engine::DrawItem::Kind::Picture) return item.picture->bounds;
    const float w = engine::textWidth(item.text->text, item.text->size), h = item.text->size;
    return {-w / 2, -h / 2, w, h};
}

SDL_Color colourOf(const engine::DrawItem& item) {
    engine::Rgba c = 0x808080FF;
    if (item.kind == engine::DrawItem::Kind::Text) {
        c = engine::parseColour(item.text->color).value_or(c);
    } else {
        for (const auto& shape : item.picture->shapes)
            if (shape.contains("fill")) {
                c = engine::parseColour(shape["fill"].get<std::string>()).value_or(c);
                break;
            }
    }
    return {engine::red(c), engine::green(c), engine::blue(c), engine::alpha(c)};
}

std::vector<BareSprite> spritesOf(BenchGame& bench) {
    engine::DrawListBuilder builder(bench.assets());
    const engine::ScreenSize screen = bench.game().screen();
    std::vector<BareSprite> sprites;
    for (const engine::DrawItem& item : builder.build(bench.game().engine().scene(), screen)) {
        const engine::Rect box = boxOf(item);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Point corner : {engine::Point{box.x, box.y}, engine::Point{box.x + box.w, box.y + box.h},
                                     engine::Point{box.x, box.y + box.h}, engine::Point{box.x + box.w, box.y}}) {
            const engine::Point p = item.toScreen.apply(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
        x1 = std::min(x1, float(screen.width)), y1 = std::min(y1, float(screen.height));
        if (x1 > x0 && y1 > y0) sprites.push_back({{x0, y0, x1 - x0, y1 - y0}, colourOf(item)});
    }
    return sprites;
}

std::vector<BareSprite> sceneSprites() {
    TempFolder folder;
    BenchGame bench(TRAINRIDE_ASSET_DIR, (folder / "prefs.json").string());
    bench.frames(kSettleFrames);
    return spritesOf(bench);
}

// The same number of sprites, the same sizes, no game.
void BareSdlFrame(benchmark::State& state) {
    const std::vector<BareSprite> sprites = sceneSprites();
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        window_bench::BareCanvas canvas(1280, 720);
        for (auto _ : state) canvas.drawFrame(sprites);
    }
    SDL_Quit();
    state.counters["items"] = double(sprites.size());
}
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMillisecond);

// ---- peak memory, each side in a process of its own ----

// The child's peak resident set in MiB, as it reports it, or a negative
// number when it failed.
double peakOfChild(const std::vector<std::string>& arguments) {
    std::vector<std::string> args{WINDOW_BENCH_CHILD};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int report[2];
    if (pipe(report) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int started = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    std::string said;
    char buffer[256];
    ssize_t got;
    while (started == 0 && (got = read(report[0], buffer, sizeof buffer)) > 0) said.append(buffer, std::size_t(got));
    close(report[0]);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const std::size_t at = said.find("peak_kib ");
    return at == std::string::npos ? -1 : std::stod(said.substr(at + 9)) / 1024;
}

void WindowPeakMemory(benchmark::State& state) {
    TempFolder folder;
    const std::string spritesFile = (folder / "sprites.txt").string();
    const std::vector<BareSprite> sprites = sceneSprites();
    window_bench::writeSprites(spritesFile, sprites);
    const std::string frames = std::to_string(kChildFrames);
    double game = 0, bare = 0;
    for (auto _ : state) {
        game = peakOfChild({"game", TRAINRIDE_ASSET_DIR, (folder / "prefs.json").string(), frames});
        bare = peakOfChild({"bare", spritesFile, frames});
    }
    if (game < 0 || bare < 0) state.SkipWithError("a child process failed");
    state.counters["game_peak_MiB"] = game;
    state.counters["bare_peak_MiB"] = bare;
    state.counters["items"] = double(sprites.size());
}
BENCHMARK(WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // TRAINRIDE_HAVE_SDL
