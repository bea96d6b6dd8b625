#pragma once
// The window backend lives in a module of its own (SDL and its libraries with
// it), opened only by a run that shows a window: a headless run and the asset
// check never load SDL. The module sits beside the program in its build
// folder, or at a fixed place beside an installed program's folder
// (bin/../lib/NAME), so a moved installation still finds it.
#include "platform/desktop/DesktopOptions.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetLibrary;
class ComponentRegistry;

// What the module exports, under kWindowModuleEntry: the game's run for a
// command line, as playInWindow.
using PlayInWindowEntry = int (*)(const DesktopOptions&, const AssetLibrary&, const ComponentRegistry&);
inline constexpr const char* kWindowModuleEntry = "trainride_play_in_window";

struct WindowModule {
    PlayInWindowEntry play = nullptr;  // null when no module could be opened
    std::string error;                 // then why, on one line
};

// Opens the first of `places` that holds `fileName` and can be loaded. The
// module stays loaded to the end of the process.
WindowModule openWindowModule(const std::vector<std::filesystem::path>& places, const std::string& fileName);

}  // namespace engine
