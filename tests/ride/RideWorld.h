#pragma once
// The ride scene as the game ships it, booted headless, with handles on the
// pieces the ride tests drive: the ride controller, the master controller
// button, the lever handle.
#include "platform/Animator.h"
#include "platform/Sprite.h"
#include "ride/GameControllerScript.h"
#include "ride/MasconBtnScript.h"
#include "ride/TapScript.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace ride_testing {

using testing_support::TestWorld;

// The game's assets folder as documents, so that a test can change a scene
// value before the scene is built (as the scene editor would).
inline std::map<std::string, std::string> gameDocuments(
    const std::function<void(const std::string& file, std::string& text)>& edit = {}) {
    std::map<std::string, std::string> documents;
    const std::filesystem::path root(TRAINRIDE_ASSET_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string file = std::filesystem::relative(entry.path(), root).string();
        std::string body = text.str();
        if (edit) edit(file, body);
        documents[file] = std::move(body);
    }
    return documents;
}

inline engine::ComponentRegistry gameRegistry() {
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    return registry;
}

class RideWorld {
public:
    explicit RideWorld(const std::string& language = "ja", engine::EngineSettings settings = {})
        : world(TestWorld::game(settings)) {
        boot(language);
    }
    // A ride whose scene was changed before it was built.
    RideWorld(const std::string& language, std::map<std::string, std::string> documents)
        : world(std::make_unique<TestWorld>(std::move(documents), gameRegistry())) {
        boot(language);
    }

    trainride::GameControllerScript& ride() {
        return world->named("BgController").component<trainride::GameControllerScript>();
    }
    trainride::MasconBtnScript& button() {
        return world->scene().objectWithTag("mascon_btn").component<trainride::MasconBtnScript>();
    }
    engine::GameObject& handle() { return world->named("mascon_handle"); }
    trainride::TapScript& lever() { return handle().component<trainride::TapScript>(); }
    engine::GameObject& tagged(std::string_view tag) { return world->scene().objectWithTag(tag); }
    engine::Animator& gauge() { return world->named("speed_Gage").component<engine::Animator>(); }

    void frames(int count, double dt = 1.0 / 60) { world->frames(count, dt); }
    void placeHandle(float y) {
        engine::Vec3 p = handle().position();
        handle().setPosition({p.x, y, p.z});
    }
    void tapModeButton() { world->engine->tap(world->scene().objectWithTag("mascon_btn")); }
    std::string pictureOf(const engine::GameObject& object) const {
        const auto* sprite = object.getComponent<engine::Sprite>();
        return sprite && sprite->picture ? sprite->picture->name : std::string();
    }
    int count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : world->events.sounds) n += s == sound;
        return n;
    }

    std::unique_ptr<TestWorld> world;

private:
    void boot(const std::string& language) {
        world->device.setLanguage(language);
        world->engine->boot("MainScene");
    }
};

}  // namespace ride_testing
