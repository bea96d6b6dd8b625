#include "platform/sdl/WindowGame.h"

#include "platform/Engine.h"
#include "platform/FilePreferences.h"
#include "platform/SessionRecorder.h"
#include "platform/SimulatedAds.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/SystemLinkOpener.h"
#include "platform/sdl/AdsOverlay.h"
#include "platform/sdl/DiskCache.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/WindowHints.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace engine {

namespace {

constexpr double kScreenshotFrameSeconds = 1.0 / 60;

// The engine's events as console lines; sound goes through the audio output,
// so nothing here plays.
// The debug log is for developers: only with --verbose.
class ConsoleEvents final : public EngineEvents {
public:
    ConsoleEvents(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}
    void onLog(std::string_view line) override {
        if (verbose_) out_ << "log: " << line << '\n';
    }
    void onFault(std::string_view message) override { out_ << "fault: " << message << '\n'; }
    void onScene(std::string_view name, int) override { out_ << "scene: " << name << '\n'; }

private:
    std::ostream& out_;
    bool verbose_;
};

LogSink prefixed(std::ostream& out, std::string prefix) {
    return [&out, prefix = std::move(prefix)](std::string_view line) { out << prefix << line << '\n'; };
}

std::uint64_t freshSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return std::uint64_t(now) ^ (SDL_GetPerformanceCounter() << 17) ^ std::uint64_t(getpid());
}

// Sets an SDL hint for as long as the object lives, over whatever the
// environment says.
class HintOverride {
public:
    HintOverride(const char* name, const char* value) : name_(name) {
        if (const char* was = SDL_GetHint(name)) previous_ = was;
        SDL_SetHintWithPriority(name, value, SDL_HINT_OVERRIDE);
    }
    ~HintOverride() {
        SDL_ResetHint(name_);
        if (previous_) SDL_SetHint(name_, previous_->c_str());
    }
    HintOverride(const HintOverride&) = delete;
    HintOverride& operator=(const HintOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// SDL itself, started with the subsystems the target needs and shut down last.
class SdlSession {
public:
    explicit SdlSession(WindowGame::Target target) {
        // The game installs its own quit handlers, which save first.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        // Fingers are handled as fingers; the mouse events SDL makes from them are ignored.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        const Uint32 systems = target == WindowGame::Target::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
        if (SDL_Init(systems) != 0) {
            const std::string why = SDL_GetError();
            SDL_Quit();
            throw WindowStartError("SDL could not start: " + why, target == WindowGame::Target::Window);
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) imageStarted_ = true;
    }
    ~SdlSession() {
        if (imageStarted_) IMG_Quit();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    bool imageStarted_ = false;
};

// SDL's video drivers that draw to no screen.
bool displayless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

bool videoDriverAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

// Where frames are drawn: a window's renderer, or a software renderer on a
// surface of the same size.
class Display {
public:
    Display(WindowGame::Target target, const DesktopOptions& options, const std::string& title)
        : target_(target), size_{options.width, options.height} {
        if (target == WindowGame::Target::Window) openWindow(options, title);
        else openSurface();
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        measure();
    }
    ~Display() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    ScreenSize size() const { return size_; }
    bool vsync() const { return vsync_; }
    // Renderer pixels per window point: a high-density display has more than one.
    float pixelsPerPoint() const {
        if (!window_) return 1;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return w > 0 ? float(size_.width) / float(w) : 1.0f;
    }
    bool offscreen() const { return target_ == WindowGame::Target::Offscreen; }
    bool fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }
    // Fullscreen at the desktop's size, or back to the window it was. Without
    // a window manager to ask, the window is sized and placed by hand.
    void toggleFullscreen() {
        if (!window_) return;
        if (fullscreen()) {
            SDL_SetWindowFullscreen(window_, 0);
            if (windowed_) {
                SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
                SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
            }
            return;
        }
        SDL_Rect was{};
        SDL_GetWindowPosition(window_, &was.x, &was.y);
        SDL_GetWindowSize(window_, &was.w, &was.h);
        windowed_ = was;
        SDL_Rect desktop{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) != 0) desktop = was;
        // First the desktop's place and size as a plain window (all there is
        // without a window manager), then the fullscreen state a manager keeps.
        SDL_SetWindowPosition(window_, desktop.x, desktop.y);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // One refresh of the screen the window is on; 0 when the system does not say.
    double refreshSeconds() const {
        SDL_DisplayMode mode{};
        if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 0;
        return 1.0 / mode.refresh_rate;
    }
    // A window's renderer follows the window; this asks it how large it is now.
    void measure() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) size_ = {w, h};
    }
    // The offscreen picture is made again at the size asked for, with a new renderer.
    void remakeSurface(ScreenSize size) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
        size_ = size;
        openSurface();
    }

private:
    void openWindow(const DesktopOptions& options, const std::string& title) {
        // SDL falls back to its offscreen driver when there is no display;
        // a window there is only wanted when someone asked for that driver.
        if (displayless() && !videoDriverAsked())
            throw WindowStartError(std::string("SDL found only its \"") + SDL_GetCurrentVideoDriver() + "\" video driver",
                                   true);
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
        if (!window_) throw WindowStartError(std::string("cannot open a window: ") + SDL_GetError(), true);
        SDL_SetWindowMinimumSize(window_, 320, 240);
        // A window with no screen behind it has nothing to accelerate (and
        // there the GL path neither waits for vsync nor keeps its memory).
        if (!displayless())
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) throw WindowStartError(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    void openSurface() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.width, size_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw WindowStartError(std::string("cannot make the offscreen picture: ") + SDL_GetError());
    }
    WindowGame::Target target_;
    ScreenSize size_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::optional<SDL_Rect> windowed_;  // where the window was before fullscreen
};

std::unique_ptr<Font> openGameFont() {
    const std::optional<std::string> path = findGameFont();
    if (!path) throw WindowStartError(missingFontMessage("it is not installed"));
    try {
        return std::make_unique<Font>(*path);
    } catch (const FontError& e) {
        throw WindowStartError(e.what());
    }
}

// The pictures painted ahead by the build: beside the program in its build
// folder, else at the installed place; none when neither is there.
std::filesystem::path paintedAheadFor(const DesktopOptions& options) {
    if (options.paintedAhead) return *options.paintedAhead;
    const std::filesystem::path program = runningProgramFolder();
    if (program.empty()) return {};
    std::error_code error;
    for (const auto& place : {program / "trainride-painted", program / TRAINRIDE_INSTALLED_PAINTED})
        if (std::filesystem::is_directory(place, error)) return place;
    return {};
}

// Where painted pictures and sounds are kept between runs: the folder given,
// else the user's cache folder for a window. A run with no window (a
// screenshot) keeps none unless told where, so it paints as it always did.
// Whatever keeps them reads the pictures painted ahead too, when it misses.
std::optional<DiskCache> diskCacheFor(const DesktopOptions& options, WindowGame::Target target) {
    if (options.noCache) return std::nullopt;
    std::filesystem::path folder = options.cache;
    if (folder.empty() && target == WindowGame::Target::Window) folder = defaultCacheFolder();
    if (folder.empty()) return std::nullopt;
    std::optional<DiskCache> disk(std::in_place, std::move(folder));
    disk->readAlsoFrom(paintedAheadFor(options));
    return disk;
}

// The window is named after the program that opened it.
std::string programName() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || self.filename().empty() ? std::string("game") : self.filename().string();
}

// --record FILE: the session's input as a sim script.
std::unique_ptr<SessionRecorder> openRecording(const std::string& path) try {
    return path.empty() ? nullptr : SessionRecorder::toFile(path);
} catch (const std::runtime_error& e) {
    throw WindowStartError(e.what());
}

DesktopDevice::Settings deviceSettings(const DesktopOptions& options) {
    DesktopDevice::Settings s;
    s.platform = options.platform;
    s.language = options.language;
    s.online = options.online;
    s.heading = options.heading;
    return s;
}

}  // namespace

// Members are made in this order and go in the reverse one: the engine
// before its services, textures before their renderer, SDL last.
struct WindowGame::Parts {
    Parts(const DesktopOptions& options, const AssetLibrary& assets, const ComponentRegistry& registry,
          Target target, std::ostream& console)
        : options(options),
          assets(assets),
          console(console),
          silence(target == Target::Offscreen ? std::make_unique<HintOverride>(SDL_HINT_AUDIODRIVER, "dummy")
                                              : nullptr),
          session(target),
          display(target, options, programName()),
          font(openGameFont()),
          disk(diskCacheFor(options, target)),
          device(deviceSettings(options)),
          events(console, options.verbose),
          preferences(options.preferences.empty() ? defaultPreferencesPath() : std::filesystem::path(options.preferences),
                      prefixed(console, "store: "), device),
          audio(prefixed(console, "sound: ")),
          links("xdg-open", prefixed(console, "links: ")),
          ads(mainThread, events),
          seed(options.seed.value_or(freshSeed())),
          engine(assets, registry, EngineServices{device, device, preferences, audio, links, ads, mainThread, events},
                 EngineSettings{seed, display.size()}),
          overlay(ads),
          recorder(openRecording(options.record)),
          hints(device.language() == "ja") {
        makeRenderers();
        ads.settings().autoplay = false;
        audio.setVolume(options.volume);
        audio.setMuted(options.mute);
        audio.keepClipsIn(disk ? &*disk : nullptr);
    }

    DesktopOptions options;
    const AssetLibrary& assets;
    std::ostream& console;
    std::unique_ptr<HintOverride> silence;
    SdlSession session;
    Display display;
    std::unique_ptr<Font> font;
    std::optional<DiskCache> disk;  // outlives the renderers and the sound that keep things in it
    // Both hold the display's renderer; they are made again when it is.
    std::optional<TextRenderer> text;
    std::optional<SceneRenderer> renderer;
    DesktopDevice device;
    ConsoleEvents events;
    FilePreferences preferences;
    SdlAudio audio;
    SystemLinkOpener links;
    MainThreadQueue mainThread;
    SimulatedAds ads;
    std::uint64_t seed;
    Engine engine;
    AdsOverlay overlay;
    std::unique_ptr<SessionRecorder> recorder;
    WindowHints hints;

    // The gesture under way: who it belongs to and where it began.
    struct Gesture {
        bool active = false;
        AdsOverlay::Owner owner = AdsOverlay::Owner::Game;
        Point down;
        std::optional<SDL_FingerID> finger;  // a touch, or the mouse
    } gesture;
    bool quit = false;
    bool paused = false;
    std::optional<double> escapeHeld;  // seconds, while Esc is down

    void press(Point at, std::optional<SDL_FingerID> finger) {
        if (gesture.active) return;  // one pointer at a time; a second finger waits its turn
        gesture = Gesture{true, overlay.pressAt(at.x, at.y, engine.screen()), at, finger};
        if (gesture.owner != AdsOverlay::Owner::Game) return;
        if (recorder) recorder->pointerDown(at.x, at.y);
        engine.pointerDown(at.x, at.y);
    }
    void move(Point at, std::optional<SDL_FingerID> finger) {
        if (gesture.active ? gesture.finger != finger || gesture.owner != AdsOverlay::Owner::Game
                           : overlay.videoShowing())
            return;
        if (recorder) recorder->pointerMove(at.x, at.y);
        engine.pointerMove(at.x, at.y);
    }
    void release(Point at, std::optional<SDL_FingerID> finger) {
        if (!gesture.active || gesture.finger != finger) return;
        const Gesture ended = gesture;
        gesture = Gesture{};
        if (ended.owner == AdsOverlay::Owner::Game) {
            if (recorder) {
                recorder->pointerMove(at.x, at.y);
                recorder->pointerUp();
            }
            engine.pointerMove(at.x, at.y);
            engine.pointerUp();
        } else {
            overlay.releaseAt(ended.owner, ended.down.x, ended.down.y, at.x, at.y, engine.screen());
        }
    }
    // A window that loses the pointer must not leave a control held down.
    void cancelGesture() {
        if (gesture.active && gesture.owner == AdsOverlay::Owner::Game) {
            if (recorder) recorder->pointerUp();
            engine.pointerUp();
        }
        gesture = Gesture{};
    }

    void makeRenderers() {
        text.emplace(display.renderer(), *font);
        text->keepFirstLinesIn(disk ? &*disk : nullptr);
        renderer.emplace(display.renderer(), assets, *text, disk ? &*disk : nullptr);
        renderer->showDebug(options.debug);
    }

    void resized(int width, int height) {
        const ScreenSize now = display.size();
        if (!display.offscreen()) {
            display.measure();
        } else if (width > 0 && height > 0 && (width != now.width || height != now.height)) {
            // Textures die with their renderer, so the caches go first.
            renderer.reset();
            text.reset();
            display.remakeSurface({width, height});
            makeRenderers();
        }
        if (recorder) recorder->screen(display.size());
        engine.setScreen(display.size());
    }

    void setPaused(bool now) {
        if (paused == now) return;
        paused = now;
        audio.setPaused(now);
        cancelGesture();
        console << (now ? "note: paused (P or a tap goes on)\n" : "note: going on\n");
    }

    void key(const SDL_KeyboardEvent& key) {
        const SDL_Keycode code = key.keysym.sym;
        if (key.type == SDL_KEYUP) {
            if (code == SDLK_ESCAPE) escapeHeld.reset();
            return;
        }
        if (key.repeat) return;
        if (code == SDLK_ESCAPE && !escapeHeld) escapeHeld = 0.0;
        else if (code == SDLK_m) toggleMute();
        else if (code == SDLK_p) setPaused(!paused);
        else if (code == SDLK_F11 || (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT))) display.toggleFullscreen();
    }

    // Real time passes for the keys; a long enough hold of Esc quits.
    void holdKeys(double seconds) {
        if (!escapeHeld) return;
        *escapeHeld += seconds;
        if (*escapeHeld >= kQuitHoldSeconds && !quit) {
            quit = true;
            console << "note: Esc held: quitting\n";
        }
    }

    void toggleMute() {
        audio.setMuted(!audio.muted());
        console << (audio.muted() ? "note: sound off (M turns it on)\n" : "note: sound on\n");
    }
};

WindowGame::WindowGame(const DesktopOptions& options, const AssetLibrary& assets, const ComponentRegistry& registry,
                       Target target, std::ostream& console)
    : parts_(std::make_unique<Parts>(options, assets, registry, target, console)) {
    if (target == Target::Offscreen) return;
    console << "note: seed " << parts_->seed << " (--seed " << parts_->seed
            << " plays the same again); M mutes, P pauses, F11 fullscreen, hold Esc to quit\n";
}

WindowGame::~WindowGame() = default;

void WindowGame::boot() {
    const std::string& scene = parts_->options.scene;
    if (!scene.empty() && !parts_->assets.findScene(scene)) {
        std::string names;
        for (const std::string& name : parts_->assets.sceneNames()) names += (names.empty() ? "" : ", ") + name;
        throw WindowStartError("there is no scene \"" + scene + "\"; the scenes are: " + names);
    }
    Parts& p = *parts_;
    if (p.recorder) p.recorder->start(p.device, p.device, p.preferences, p.seed, p.engine.screen(), p.options.scene);
    try {
        parts_->engine.boot(parts_->options.scene);
    } catch (const std::runtime_error& e) {
        throw WindowStartError(std::string("cannot start the game: ") + e.what());
    }
}

void WindowGame::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void WindowGame::handle(const SDL_Event& event) {
    Parts& p = *parts_;
    const ScreenSize screen = p.engine.screen();
    switch (event.type) {
        case SDL_QUIT: p.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: p.key(event.key); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                p.resized(event.window.data1, event.window.data2);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A hold that began in this window ends with it; the game waits for the child.
                p.escapeHeld.reset();
                p.setPaused(true);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: saveStore(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (p.paused) {
                // The tap that goes on is not a tap on the game.
                if (event.type == SDL_MOUSEBUTTONDOWN) p.setPaused(false);
                break;
            }
            const Point at = mouseToPointer(event.button.x, event.button.y, screen, p.display.pixelsPerPoint());
            if (event.type == SDL_MOUSEBUTTONDOWN) p.press(at, std::nullopt);
            else p.release(at, std::nullopt);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            p.move(mouseToPointer(event.motion.x, event.motion.y, screen, p.display.pixelsPerPoint()), std::nullopt);
            break;
        case SDL_FINGERDOWN:
            if (p.paused) p.setPaused(false);
            else p.press(fingerToPointer(event.tfinger.x, event.tfinger.y, screen), event.tfinger.fingerId);
            break;
        case SDL_FINGERMOTION:
            p.move(fingerToPointer(event.tfinger.x, event.tfinger.y, screen), event.tfinger.fingerId);
            break;
        case SDL_FINGERUP:
            p.release(fingerToPointer(event.tfinger.x, event.tfinger.y, screen), event.tfinger.fingerId);
            break;
        default: break;
    }
}

void WindowGame::step(double seconds) {
    Parts& p = *parts_;
    const double clamped = std::clamp(seconds, 0.0, kMaxFrameSeconds);
    p.holdKeys(clamped);
    if (!p.paused) {
        // Paused frames run nothing, so a replay needs none of them.
        if (p.recorder) p.recorder->frame(clamped);
        p.engine.step(clamped);
    }
}

void WindowGame::render() {
    Parts& p = *parts_;
    const ScreenSize screen = p.engine.screen();
    p.renderer->drawScene(p.engine.scene(), screen);
    p.overlay.draw(*p.renderer, screen);
    if (p.paused) p.hints.drawPaused(*p.renderer, screen);
    if (p.escapeHeld) p.hints.drawQuitHold(*p.renderer, screen, float(*p.escapeHeld / kQuitHoldSeconds));
    p.renderer->endFrame();
    SDL_RenderPresent(p.display.renderer());
}

bool WindowGame::quitRequested() const { return parts_->quit; }
bool WindowGame::paused() const { return parts_->paused; }
void WindowGame::setPaused(bool paused) { parts_->setPaused(paused); }
bool WindowGame::fullscreen() const { return parts_->display.fullscreen(); }
void WindowGame::toggleFullscreen() { parts_->display.toggleFullscreen(); }
void WindowGame::requestQuit() { parts_->quit = true; }
void WindowGame::saveStore() { parts_->engine.preferences().save(); }

void WindowGame::writeScreenshot(const std::string& path) {
    const ScreenSize size = parts_->display.size();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) throw std::runtime_error(std::string("no memory for the screenshot: ") + SDL_GetError());
    const bool read = SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    const bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
    const std::string why = SDL_GetError();
    SDL_FreeSurface(shot);
    if (!saved) throw std::runtime_error("cannot write the screenshot " + path + ": " + why);
}

int WindowGame::play() {
    Parts& p = *parts_;
    QuitSignals signals;
    FramePacer pacer(p.display.vsync(), p.display.refreshSeconds());
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!p.quit) {
        pumpEvents();
        if (signals.raised()) p.quit = true;
        if (p.quit) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        step(double(now - last) / ticksPerSecond);
        last = now;
        render();
        const double wait = pacer.waitAfter(double(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
        if (wait > 0) SDL_Delay(Uint32(wait * 1000));
    }
    saveStore();
    if (p.recorder) p.recorder->quit();
    return 0;
}

int WindowGame::takeScreenshot(const std::string& path, int frames) {
    QuitSignals signals;
    for (int i = 0; i < frames && !quitRequested() && !signals.raised(); ++i) {
        pumpEvents();
        step(kScreenshotFrameSeconds);
    }
    render();
    int status = 0;
    try {
        writeScreenshot(path);
    } catch (const std::runtime_error& e) {
        parts_->console << "window: " << e.what() << '\n';
        status = 1;
    }
    saveStore();
    if (parts_->recorder) parts_->recorder->quit();
    return status;
}

Engine& WindowGame::engine() { return parts_->engine; }
SimulatedAds& WindowGame::ads() { return parts_->ads; }
SdlAudio& WindowGame::audio() { return parts_->audio; }
Font& WindowGame::font() { return *parts_->font; }
TextRenderer& WindowGame::text() { return *parts_->text; }
SceneRenderer& WindowGame::sceneRenderer() { return *parts_->renderer; }
SDL_Renderer* WindowGame::renderer() { return parts_->display.renderer(); }
ScreenSize WindowGame::screen() const { return parts_->engine.screen(); }
const FrameStats& WindowGame::stats() const { return parts_->renderer->stats(); }
std::uint64_t WindowGame::seed() const { return parts_->seed; }

std::string noDisplayMessage(const std::string& detail) {
    const bool noneSet = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    return "there is no display to open a window on (" +
           (noneSet ? std::string("neither DISPLAY nor WAYLAND_DISPLAY is set") : detail) +
           ").\n"
           "Without a display the game runs headless from a script:\n"
           "  trainride sim SCRIPT        (the script language is in docs/sim.md)\n"
           "or draws one picture of a scene:\n"
           "  trainride --screenshot FILE --frames N\n";
}

namespace {

// A store for one run that leaves the player's own alone: a screenshot must
// not count as the first launch nor answer the consent question.
class ThrowawayStore {
public:
    ThrowawayStore() {
        std::error_code error;
        std::string folder = (std::filesystem::temp_directory_path(error) / "trainride-XXXXXX").string();
        if (!error && mkdtemp(folder.data())) folder_ = folder;
    }
    ~ThrowawayStore() {
        std::error_code error;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }
    ThrowawayStore(const ThrowawayStore&) = delete;
    ThrowawayStore& operator=(const ThrowawayStore&) = delete;
    // Empty when no folder could be made.
    std::string file() const { return folder_.empty() ? std::string() : folder_ + "/prefs.json"; }

private:
    std::string folder_;
};

}  // namespace

int playInWindow(const DesktopOptions& given, const AssetLibrary& assets, const ComponentRegistry& registry) {
    const bool screenshot = !given.screenshot.empty();
    DesktopOptions options = given;
    std::optional<ThrowawayStore> throwaway;
    if ((screenshot || options.frames > 0) && options.preferences.empty()) {
        throwaway.emplace();
        options.preferences = throwaway->file();
        if (options.preferences.empty()) {
            std::cerr << "window: cannot make a folder for the screenshot's throwaway store (--prefs names one)\n";
            return 1;
        }
    }
    try {
        WindowGame game(options, assets, registry, screenshot ? WindowGame::Target::Offscreen : WindowGame::Target::Window,
                        std::cerr);
        game.boot();
        return screenshot ? game.takeScreenshot(options.screenshot, options.frames) : game.play();
    } catch (const WindowStartError& e) {
        std::cerr << "window: " << (e.noDisplay() ? noDisplayMessage(e.what()) : std::string(e.what()) + "\n");
        return 1;
    }
}

}  // namespace engine
