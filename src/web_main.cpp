// The game in a browser: the page calls in once its files are ready, either to
// play or to run a sim script the way `trainride sim` does.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// The assets are packed with the page and mounted here before anything runs.
constexpr const char* kAssetFolder = "/assets";

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int trainride_sim(const char* scriptText) {
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    return engine::runSimInPage(scriptText, kAssetFolder, registry);
}

// The registry lives as long as the page plays.
EMSCRIPTEN_KEEPALIVE int trainride_play() {
    auto* registry = new engine::ComponentRegistry;
    trainride::registerGameComponents(*registry);
    return engine::playInPage(kAssetFolder, *registry) ? 0 : 1;
}

}  // extern "C"
