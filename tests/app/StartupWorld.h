#pragma once
// The game's own assets as documents a start-up test may change before the
// game starts: a scene-editor switch set on a component, a stand-in scene or
// template added. The world then runs them with every game component and
// the headless services of TestWorld.
#include "app/GameComponents.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace startup_testing {

using testing_support::TestWorld;

// A default no writer of the game ever stores: a key read with it that
// answers it was never written.
inline constexpr int kAbsent = -2147483641;

inline engine::ComponentRegistry gameRegistry() {
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    return registry;
}

class GameDocuments {
public:
    GameDocuments() {
        const std::filesystem::path root(TRAINRIDE_ASSET_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            documents_[std::filesystem::relative(entry.path(), root).string()] = nlohmann::json::parse(text.str());
        }
    }

    // Sets a field on every component of that type, in scenes and templates.
    GameDocuments& set(const std::string& type, const std::string& field, const nlohmann::json& value) {
        for (auto& [file, document] : documents_) setIn(document, type, field, value);
        return *this;
    }

    GameDocuments& add(const std::string& file, const std::string& jsonText) {
        documents_[file] = nlohmann::json::parse(jsonText);
        return *this;
    }

    bool hasScene(const std::string& name) const {
        for (const auto& [file, document] : documents_)
            if (document.contains("scene") && document["scene"].value("name", "") == name) return true;
        return false;
    }

    // The ride scene is another developer's; until it is in the tree a bare
    // scene of that name and build index stands in for it.
    GameDocuments& withRideSceneOrStandIn() {
        if (!hasScene("MainScene"))
            add("test/ride_stand_in.json", R"({"scene": {"name": "MainScene", "index": 4, "objects": [
                {"name": "RideStandIn"}]}})");
        return *this;
    }

    std::unique_ptr<TestWorld> world(engine::ComponentRegistry registry = gameRegistry()) const {
        std::map<std::string, std::string> texts;
        for (const auto& [file, document] : documents_) texts[file] = document.dump();
        return std::make_unique<TestWorld>(texts, std::move(registry));
    }

private:
    static void setIn(nlohmann::json& node, const std::string& type, const std::string& field,
                      const nlohmann::json& value) {
        if (node.is_object()) {
            if (node.value("type", "") == type) node[field] = value;
            for (auto& [key, child] : node.items()) setIn(child, type, field, value);
        } else if (node.is_array()) {
            for (auto& child : node) setIn(child, type, field, value);
        }
    }

    std::map<std::string, nlohmann::json> documents_;
};

// The live objects of the scene with a tag, in creation order.
inline std::vector<engine::GameObject*> liveWithTag(engine::Scene& scene, const std::string& tag) {
    std::vector<engine::GameObject*> found;
    for (const auto& object : scene.objects())
        if (object->tag() == tag && !object->destroyPending()) found.push_back(object.get());
    return found;
}

// Frames of 1/60 s until the scene has changed to `name`, at most `limit` frames.
inline bool runUntilScene(TestWorld& world, const std::string& name, int limit = 10) {
    for (int i = 0; i < limit && world.scene().name() != name; ++i) world.frames(1);
    return world.scene().name() == name;
}

}  // namespace startup_testing
