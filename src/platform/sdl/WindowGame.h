#pragma once
// The game in a window: SDL2 video, input and sound over the engine.
//
// WindowGame is one run: the window (or an offscreen picture of it), the
// engine with the desktop's services, the pointer and the ads overlay. Its
// parts are public so that tests can drive it event by event and frame by
// frame; playInWindow runs it the way a player does.
//
// The keys are made for a small child at the keyboard: Esc closes the game
// only when held for two seconds (a hint shows while it is held), F11 and
// Alt+Enter switch fullscreen, P pauses and goes on, M mutes. Losing the
// focus pauses too; while paused no game time passes and no sound plays,
// and P or a tap goes on.
#include "platform/Camera.h"
#include "platform/desktop/DesktopOptions.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

union SDL_Event;
struct SDL_Renderer;

namespace engine {

class AssetLibrary;
class ComponentRegistry;
class Engine;
class SimulatedAds;
class SdlAudio;
class TextRenderer;
class SceneRenderer;
class Font;
struct FrameStats;

// Why the game could not start. `noDisplay` says there was no video device
// to open a window on.
class WindowStartError : public std::runtime_error {
public:
    WindowStartError(const std::string& message, bool noDisplay = false)
        : std::runtime_error(message), noDisplay_(noDisplay) {}
    bool noDisplay() const { return noDisplay_; }

private:
    bool noDisplay_;
};

class WindowGame {
public:
    enum class Target {
        Window,     // a real window, vsync when the system has it
        Offscreen,  // a software-rendered picture the size of the window: no display needed, no sound heard
    };

    // Opens everything; throws WindowStartError when something the game
    // needs is missing (a display, the font, a renderer). Lines for the
    // console (the game's debug log, faults, notes) go to `console`.
    WindowGame(const DesktopOptions& options, const AssetLibrary& assets, const ComponentRegistry& registry,
               Target target, std::ostream& console);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Starts options.scene, or the game's start scene.
    void boot();

    // --- one frame at a time ---
    // Takes every waiting SDL event.
    void pumpEvents();
    void handle(const SDL_Event& event);
    // `seconds` of real time: the keys' holds count them, the game only when not paused.
    void step(double seconds);
    void render();
    bool quitRequested() const;
    bool paused() const;
    void setPaused(bool paused);
    bool fullscreen() const;
    void toggleFullscreen();
    void requestQuit();
    void saveStore();
    // Writes the last rendered frame as a PNG; throws std::runtime_error.
    void writeScreenshot(const std::string& path);

    // --- whole runs ---
    // Plays until the window closes, Esc is held, or SIGINT/SIGTERM; saves
    // the store on the way out. Returns the exit status.
    int play();
    // Runs `frames` frames of 1/60 s, writes the PNG, saves the store.
    int takeScreenshot(const std::string& path, int frames);

    Engine& engine();
    SimulatedAds& ads();
    SdlAudio& audio();
    Font& font();
    TextRenderer& text();
    SceneRenderer& sceneRenderer();
    SDL_Renderer* renderer();
    ScreenSize screen() const;
    const FrameStats& stats() const;
    std::uint64_t seed() const;

    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr double kQuitHoldSeconds = 2;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The game's run for a command line: a window, or with options.screenshot
// the offscreen picture. Returns the process exit status.
int playInWindow(const DesktopOptions& options, const AssetLibrary& assets, const ComponentRegistry& registry);

// What to tell a player who started the game without a display.
std::string noDisplayMessage(const std::string& detail);

}  // namespace engine
