#pragma once
// The heart controller, the heart button and the ads manager as the game's
// own asset files place them, extended onto a bare ride scene (just the
// language component and the canvas), so that they are tested apart from the
// rest of the ride. A test may change their scene values before the scene is
// built, and launch the game again over the same store, on another day or in
// another time zone (a zone rule stands in for daylight-saving changes the
// scripted device cannot make).
#include "ads/GoogleAds.h"
#include "hearts/Heart_plus_Btn_Script.h"
#include "hearts/heart_controller_Script.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace hearts_testing {

using testing_support::RecordingEvents;
using testing_support::RecordingLinks;

// The scripted device's clock, in a zone that may follow a rule of its own.
class RuleClock final : public engine::DeviceClock {
public:
    explicit RuleClock(const engine::ScriptedDevice& device) : device_(device) {}
    std::int64_t nowUtcSeconds() const override { return device_.nowUtcSeconds(); }
    std::int32_t utcOffsetSecondsAt(std::int64_t utcSeconds) const override {
        return zone ? zone(utcSeconds) : device_.utcOffsetSecondsAt(utcSeconds);
    }
    std::function<std::int32_t(std::int64_t)> zone;

private:
    const engine::ScriptedDevice& device_;
};

// A store that remembers what its last save held, so that a test can end a
// run as a crash would: only what was saved survives.
class CrashableStore final : public engine::Preferences {
public:
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override {
        return working_.getInt(key, defaultValue);
    }
    void setInt(std::string_view key, std::int32_t value) override { working_.setInt(key, value); }
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override {
        return working_.getText(key, defaultValue);
    }
    void setText(std::string_view key, std::string_view value) override { working_.setText(key, value); }
    void save() override {
        working_.save();
        saved_ = working_.entries();
    }
    std::vector<engine::PreferenceEntry> entries() const override { return working_.entries(); }

    int saveCount() const { return working_.saveCount(); }
    // The unsaved writes are lost.
    void crash() {
        working_ = engine::MemoryPreferences();
        for (const auto& e : saved_) {
            if (auto* i = std::get_if<std::int32_t>(&e.value)) working_.setInt(e.key, *i);
            else working_.setText(e.key, std::get<std::string>(e.value));
        }
    }

private:
    engine::MemoryPreferences working_;
    std::vector<engine::PreferenceEntry> saved_;
};

inline std::string readAsset(const std::string& file) {
    std::ifstream in(std::filesystem::path(TRAINRIDE_ASSET_DIR) / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline constexpr const char* kBareRideScene = R"({"scene": {"name": "MainScene", "index": 4, "objects": [
    {"name": "Localization", "components": [{"type": "LocalizationController"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}]}
]}})";

// The scene values of one component added by an extension file.
inline nlohmann::json& extendedComponent(nlohmann::json& document, const std::string& object,
                                         const std::string& type) {
    for (auto& o : document["extend"]["objects"])
        if (o["name"] == object)
            for (auto& c : o["components"])
                if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + object);
}

// The code stored for a local midnight in a zone without daylight saving.
inline std::string codeOf(int year, int month, int day, std::int32_t offsetSeconds = 0) {
    const trainride::DateValue midnight{trainride::ticksFromCivil(year, month, day), trainride::DateKind::Local};
    const std::int64_t offset = std::int64_t{offsetSeconds} * trainride::kTicksPerSecond;
    return trainride::formatDateCode(trainride::encodeDate(midnight, [offset](std::int64_t) { return offset; }));
}

struct SceneValues {
    nlohmann::json hearts = nlohmann::json::parse(readAsset("hearts/hearts.json"));
    nlohmann::json ads = nlohmann::json::parse(readAsset("ads/ads.json"));
    nlohmann::json& controller() { return extendedComponent(hearts, "heart_controller", "heart_controller_Script"); }
    nlohmann::json& adsManager() { return extendedComponent(ads, "AdMobObject", "GoogleAds"); }
};

class HeartsWorld {
public:
    explicit HeartsWorld(SceneValues values = {}) {
        const std::map<std::string, std::string> documents = {
            {"clips.json", readAsset("clips.json")},
            {"ride/scene.json", kBareRideScene},
            {"hearts/hearts.json", values.hearts.dump()},
            {"ads/ads.json", values.ads.dump()},
        };
        assets_ = engine::AssetLibrary::fromDocuments(documents, problems);
        trainride::registerGameComponents(registry_);
        device.setLanguage("ja");
    }

    // A launch of the game at a local time (in the zone set last), running
    // the ride scene's creation and start steps.
    void launch(const engine::CivilDateTime& local) {
        engine.reset();
        engine::EngineServices services{device, clock, preferences, audio, links, *adsService, mainThread, events};
        engine = std::make_unique<engine::Engine>(assets_, registry_, services);
        device.setLocalTime(local);
        engine->boot("MainScene");
    }
    // The same at a UTC instant, for zones given by a rule.
    void launchAtUtc(const engine::CivilDateTime& utc) {
        device.setUtcOffset(0);
        launch(utc);
    }

    void frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine->step(dt);
    }
    // Frame steps of 1/60 second until the game time has reached `seconds`.
    void runUntil(double seconds) {
        while (engine->time() + 1e-9 < seconds) engine->step(1.0 / 60);
    }

    engine::GameObject& named(std::string_view name) { return engine->scene().objectNamed(name); }
    trainride::heart_controller_Script& hearts() {
        return named("heart_controller").component<trainride::heart_controller_Script>();
    }
    trainride::Heart_plus_Btn_Script& button() {
        return named("Heart_plus_Btn").component<trainride::Heart_plus_Btn_Script>();
    }
    trainride::GoogleAds& adsManager() { return named("AdMobObject").component<trainride::GoogleAds>(); }
    std::string heartText() { return named("heart_text").component<engine::Text>().text; }

    // Live objects (not being destroyed) with a tag, and their names.
    std::vector<engine::GameObject*> live(std::string_view tag) {
        std::vector<engine::GameObject*> found;
        for (const auto& o : engine->scene().objects())
            if (o->tag() == tag && !o->destroyPending()) found.push_back(o.get());
        return found;
    }
    std::vector<std::string> liveNames(std::string_view tag) {
        std::vector<std::string> names;
        for (auto* o : live(tag)) names.push_back(o->name());
        return names;
    }
    std::string panelPicture() {
        auto panels = live("Heart_panel");
        if (panels.size() != 1) return "panels on screen: " + std::to_string(panels.size());
        return panels[0]->component<engine::Sprite>().picture->name;
    }
    int count(const std::vector<std::string>& lines, const std::string& line) const {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    int logged(const std::string& line) const { return count(events.log, line); }
    int played(const std::string& sound) const { return count(events.sounds, sound); }

    // Declared first, so that they outlive the engine.
    engine::ComponentRegistry registry_;
    engine::AssetLibrary assets_;
    std::vector<engine::AssetProblem> problems;
    engine::ScriptedDevice device{std::function<double()>([this] { return engine ? engine->time() : 0.0; })};
    RuleClock clock{device};
    CrashableStore preferences;
    engine::SilentAudio audio;
    RecordingLinks links;
    RecordingEvents events;
    engine::MainThreadQueue mainThread;
    engine::SimulatedAds ads{mainThread, events};
    // The service the next launch uses.
    engine::AdsService* adsService = &ads;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace hearts_testing
