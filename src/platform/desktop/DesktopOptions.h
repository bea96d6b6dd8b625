#pragma once
// How the desktop game is started (from the command line).
#include "platform/Device.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DesktopOptions {
    std::string assets;                      // the assets folder
    std::optional<std::string> language;     // instead of the locale
    PlatformKind platform = PlatformKind::Other;
    std::optional<bool> online;              // instead of asking the system
    double heading = 0;                      // the compass (a desktop has none)
    std::string preferences;                 // the store's file; empty: the user's data folder
    std::optional<std::uint64_t> seed;       // empty: a new seed each run
    std::string scene;                       // empty: the game's start scene
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    int volume = 60;  // 0..100
    bool mute = false;
    std::string screenshot;  // write a PNG after `frames` frames and quit
    int frames = 0;
    std::string record;      // write the session's input here as a sim script
    std::string cache;       // painted pictures and sounds kept between runs; empty: the user's cache folder
    bool noCache = false;    // none kept, none read (neither the user's nor those made ahead)
    // The pictures the first frames show, painted when the game was built
    // and read when the cache has none; unset: looked for beside the
    // program; empty: none.
    std::optional<std::string> paintedAhead;
    bool verbose = false;  // the game's debug log on the console
    bool debug = false;    // the debug status line drawn
};

}  // namespace engine
