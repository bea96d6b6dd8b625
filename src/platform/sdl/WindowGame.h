#pragma once
// The game in a window: SDL2 video, input and sound over the engine.
#include "platform/desktop/DesktopOptions.h"

namespace engine {

class AssetLibrary;
class ComponentRegistry;

// Runs until the window is closed (or the screenshot is written); returns
// the process exit status.
int playInWindow(const DesktopOptions& options, const AssetLibrary& assets, const ComponentRegistry& registry);

}  // namespace engine
