// The window module's one entry: the program opens this module only to show a
// window, so nothing else loads SDL.
#include "platform/desktop/WindowModule.h"
#include "platform/sdl/WindowGame.h"

extern "C" __attribute__((visibility("default"))) int trainride_play_in_window(
    const engine::DesktopOptions& options, const engine::AssetLibrary& assets,
    const engine::ComponentRegistry& registry) {
    return engine::playInWindow(options, assets, registry);
}

namespace {
// The entry has the type the program calls it by.
[[maybe_unused]] constexpr engine::PlayInWindowEntry kEntry = &trainride_play_in_window;
}  // namespace
