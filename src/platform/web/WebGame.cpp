#include "platform/web/WebGame.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/SimulatedAds.h"
#include "platform/headless/SimRunner.h"
#include "platform/web/BrowserDevice.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/PageFingers.h"
#include "platform/web/PageAudio.h"
#include "platform/web/PageRenderer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace {

// Defined by the page (web/trainride-page.js).
EM_JS(void, page_sim_finished, (const char* trace, const char* errors, int status), {
    Module.simFinished(UTF8ToString(trace), UTF8ToString(errors), status);
});

EM_JS(void, page_open_link, (const char* url), { Module.page.openLink(UTF8ToString(url)); });
EM_JS(int, page_width, (), { return Module.page.size().width; });
EM_JS(int, page_height, (), { return Module.page.size().height; });
EM_JS(void, page_started, (), { Module.page.started(); });
EM_JS(void, page_frame_done, (double milliseconds), { Module.page.frameDone(milliseconds); });

// A long pause (a hidden tab, a slow device) is one short step, not a jump.
constexpr double kMaxFrameSeconds = 0.1;

class ConsoleEvents final : public EngineEvents {
public:
    void onLog(std::string_view line) override { print("log: ", line); }
    void onFault(std::string_view message) override { print("fault: ", message); }
    void onScene(std::string_view name, int) override { print("scene: ", name); }

private:
    static void print(const char* prefix, std::string_view line) {
        std::printf("%s%.*s\n", prefix, int(line.size()), line.data());
    }
};

// The link policy has passed the link already; a new tab that cannot reach
// back to the game.
class PageLinks final : public LinkOpener {
public:
    bool open(std::string_view url) override {
        page_open_link(std::string(url).c_str());
        return true;
    }
};

ScreenSize pageScreen() { return ScreenSize{std::max(1, page_width()), std::max(1, page_height())}; }

// Everything the playing page holds, made once and kept until it closes.
struct PageGame {
    PageGame(const AssetLibrary& library, const ComponentRegistry& registry)
        : assets(library),
          preferences([this](std::string_view line) { events.onLog(line); }),
          ads(mainThread, events),
          engine(assets, registry, EngineServices{device, device, preferences, audio, links, ads, mainThread, events},
                 EngineSettings{seed(), pageScreen()}),
          renderer(assets),
          fingers(engine) {}

    static std::uint64_t seed() { return std::uint64_t(emscripten_get_now() * 1000) ^ 0x9E3779B97F4A7C15ull; }

    void frame() {
        const double now = emscripten_get_now();
        const double seconds = last < 0 ? 1.0 / 60 : (now - last) / 1000;
        last = now;
        engine.setScreen(pageScreen());
        engine.step(std::clamp(seconds, 0.0, kMaxFrameSeconds));
        renderer.drawScene(engine.scene(), engine.screen());
        page_frame_done(emscripten_get_now() - now);
    }

    const AssetLibrary& assets;
    ConsoleEvents events;
    BrowserDevice device;
    BrowserStorage preferences;
    PageAudio audio;
    PageLinks links;
    MainThreadQueue mainThread;
    SimulatedAds ads;
    Engine engine;
    PageRenderer renderer;
    PageFingers fingers;
    double last = -1;
};

void runFrame(void* game) { static_cast<PageGame*>(game)->frame(); }

}  // namespace

// Pointer events from the page, each pointer by its id, in screen pixels
// from the top left.
extern "C" {

EMSCRIPTEN_KEEPALIVE void trainride_pointer(void* game, int id, int phase, float x, float y) {
    auto& fingers = static_cast<PageGame*>(game)->fingers;
    if (phase == 0)
        fingers.down(id, x, y);
    else if (phase == 1)
        fingers.move(id, x, y);
    else
        fingers.up(id, x, y);
}

// The centre of what the last frame showed by that name or text, as "x y"
// in CSS pixels from the top left, or "" when it is not on the screen.
EMSCRIPTEN_KEEPALIVE const char* trainride_locate(void* game, const char* nameOrText) {
    static std::string answer;
    Point centre;
    answer.clear();
    if (game && static_cast<PageGame*>(game)->renderer.locate(nameOrText, centre))
        answer = std::to_string(centre.x) + " " + std::to_string(centre.y);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* trainride_controls(void* game) {
    static std::string answer;
    answer = game ? static_cast<PageGame*>(game)->renderer.controls() : "[]";
    return answer.c_str();
}

// A hidden page plays nothing; it picks up where it stopped.
EMSCRIPTEN_KEEPALIVE void trainride_pause(void* game, int hidden) {
    if (!game) return;
    auto& g = *static_cast<PageGame*>(game);
    if (hidden) {
        g.fingers.letGoAll();
        emscripten_pause_main_loop();
    } else {
        g.last = -1;
        emscripten_resume_main_loop();
    }
}

}  // extern "C"

bool playInPage(const char* assetFolder, const ComponentRegistry& registry) {
    std::vector<AssetProblem> problems;
    // Both live as long as the page: the main loop never returns.
    auto* assets = new AssetLibrary(AssetLibrary::load(assetFolder, problems));
    if (!problems.empty()) {
        for (const auto& p : problems) std::printf("assets: %s\n", p.text().c_str());
        std::printf("trainride: the game cannot start: its assets cannot be read\n");
        return false;
    }
    auto* game = new PageGame(*assets, registry);
    game->engine.boot();
    EM_ASM({ Module.page.game = $0; }, game);
    page_started();
    emscripten_set_main_loop_arg(runFrame, game, 0, false);
    return true;
}

int runSimInPage(std::string_view scriptText, const char* assetFolder, const ComponentRegistry& registry) {
    std::ostringstream trace, errors;
    std::vector<AssetProblem> problems;
    const AssetLibrary assets = AssetLibrary::load(assetFolder, problems);
    int status = 0;
    if (!problems.empty()) {
        for (const auto& p : problems) errors << "assets: " << p.text() << '\n';
        status = 1;
    } else {
        status = runSim(scriptText, assets, registry, trace, errors);
    }
    page_sim_finished(trace.str().c_str(), errors.str().c_str(), status);
    return status;
}

}  // namespace engine
