#pragma once
// The review schedule and the rating pop-up as the game's own asset files
// place them, extended onto a bare ride scene (the language object, the
// shared sounds and links, the canvas), so that they are tested apart from
// the rest of the ride. A test may change the schedule's scene values before
// the scene is built, and launch the game again over the same store, after
// a kill that loses every write not yet saved.
#include "hearts/HeartsWorld.h"
#include "review/StoreReviewManager.h"
#include "review/StoreReviewManager_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace review_testing {

using hearts_testing::CrashableStore;
using hearts_testing::extendedComponent;
using hearts_testing::readAsset;
using testing_support::RecordingEvents;
using testing_support::RecordingLinks;

inline constexpr const char* kBareRideScene = R"({"scene": {"name": "MainScene", "index": 4, "objects": [
    {"name": "Localization", "components": [{"type": "LocalizationController"}]},
    {"name": "_ScriptFolder", "components": [
        {"type": "Audio_Controller", "pop": "pop", "pui": "pui", "kirakirarin": "kirakirarin"},
        {"type": "ID_Controller"},
        {"type": "SoundPlayer"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}]}
]}})";

inline constexpr const char* kStoreLink = "market://details?id=com.example.trainride";
inline constexpr const char* kGuidanceLink = "https://www.example.com/review/android.html";

struct SceneValues {
    nlohmann::json review = nlohmann::json::parse(readAsset("review/ride.json"));
    nlohmann::json& controller() {
        return extendedComponent(review, "StoreReviewManager", "StoreReviewManager_controller");
    }
    // More objects for the bare scene, as a scene editor would add them.
    std::vector<nlohmann::json> extraObjects;
};

class ReviewWorld {
public:
    explicit ReviewWorld(SceneValues values = {}) {
        nlohmann::json scene = nlohmann::json::parse(kBareRideScene);
        for (const auto& o : values.extraObjects) scene["scene"]["objects"].push_back(o);
        const std::map<std::string, std::string> documents = {
            {"clips.json", readAsset("clips.json")},
            {"ride/scene.json", scene.dump()},
            {"review/gen_review.json", readAsset("review/gen_review.json")},
            {"review/ride.json", values.review.dump()},
        };
        assets_ = engine::AssetLibrary::fromDocuments(documents, problems);
        trainride::registerGameComponents(registry_);
        device.setLanguage("ja");
    }

    // A start of the ride scene: its creation and start steps, then one frame.
    void launch() {
        engine.reset();
        engine::EngineServices services{device, device, preferences, audio, links, ads, mainThread, events};
        engine = std::make_unique<engine::Engine>(assets_, registry_, services);
        engine->boot("MainScene");
        frames(1);
    }
    // The game is killed: whatever was not saved is lost.
    void kill() {
        engine.reset();
        preferences.crash();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine->step(1.0 / 60);
    }
    engine::Scene& scene() { return engine->scene(); }
    engine::GameObject& named(std::string_view name) { return scene().objectNamed(name); }
    trainride::StoreReviewManager& manager() {
        return named("StoreReviewManager").component<trainride::StoreReviewManager>();
    }
    trainride::StoreReviewManager_controller& controller() {
        return named("StoreReviewManager").component<trainride::StoreReviewManager_controller>();
    }

    // Live objects (not being destroyed) with a tag.
    std::vector<engine::GameObject*> live(std::string_view tag) {
        std::vector<engine::GameObject*> found;
        for (const auto& o : scene().objects())
            if (o->tag() == tag && !o->destroyPending()) found.push_back(o.get());
        return found;
    }
    int shown(std::string_view tag) { return int(live(tag).size()); }
    // Taps the first live object with the tag, as the child's finger would.
    void tap(std::string_view tag) {
        auto found = live(tag);
        if (found.empty()) throw engine::MissingObject("nothing tagged " + std::string(tag) + " to tap");
        engine->tap(*found.front());
    }
    // The five places of the stars, left to right: 'F' filled, 'e' empty,
    // '?' for a place with no star or more than one.
    std::string stars() {
        static const int xs[5] = {-240, -120, 0, 120, 240};
        std::string places;
        for (int k = 0; k < 5; ++k) {
            const std::string filled = "hoshi_" + std::to_string(k + 1);
            const std::string empty = "hoshi_0" + std::to_string(k + 1);
            int f = 0, e = 0;
            for (const auto& o : scene().objects()) {
                if (o->destroyPending() || std::abs(o->localPosition().x - xs[k]) > 1) continue;
                if (o->tag() == filled) f++;
                if (o->tag() == empty) e++;
            }
            places += f + e != 1 ? '?' : f ? 'F' : 'e';
        }
        return places;
    }
    int starCount() {
        int n = 0;
        for (const char* tag : {"hoshi_1", "hoshi_2", "hoshi_3", "hoshi_4", "hoshi_5", "hoshi_01", "hoshi_02",
                                "hoshi_03", "hoshi_04", "hoshi_05"})
            n += shown(tag);
        return n;
    }
    bool popUpClosed() { return starCount() == 0 && shown("review") == 0 && shown("RATE_btn") == 0; }

    int logged(const std::string& line) const { return int(std::count(events.log.begin(), events.log.end(), line)); }
    int played(const std::string& sound) const {
        return int(std::count(events.sounds.begin(), events.sounds.end(), sound));
    }
    int stored(const std::string& key) { return preferences.getInt(key, -99); }
    // Every key and value in the store, as text to compare.
    std::string store() const {
        std::string all;
        for (const auto& e : preferences.entries()) {
            all += e.key + "=";
            if (auto* i = std::get_if<std::int32_t>(&e.value)) all += std::to_string(*i);
            else all += std::get<std::string>(e.value);
            all += ";";
        }
        return all;
    }

    // Declared first, so that they outlive the engine.
    engine::ComponentRegistry registry_;
    engine::AssetLibrary assets_;
    std::vector<engine::AssetProblem> problems;
    engine::ScriptedDevice device{std::function<double()>([this] { return engine ? engine->time() : 0.0; })};
    CrashableStore preferences;
    engine::SilentAudio audio;
    RecordingLinks links;
    RecordingEvents events;
    engine::MainThreadQueue mainThread;
    engine::SimulatedAds ads{mainThread, events};
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace review_testing
