#pragma once
// A small headless world for engine tests: an asset library made from JSON
// text, a registry with the engine's components and any the test adds, and
// headless services that record what the game does.
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/SimulatedAds.h"
#include "platform/headless/ScriptedDevice.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class RecordingEvents final : public engine::EngineEvents {
public:
    void onLog(std::string_view line) override { log.emplace_back(line); }
    void onSound(std::string_view clip, std::string_view object) override {
        sounds.push_back(std::string(clip) + "@" + std::string(object));
    }
    void onLink(std::string_view url) override { links.emplace_back(url); }
    void onSave() override { saves++; }
    void onScene(std::string_view name, int) override { scenes.emplace_back(name); }
    void onAd(std::string_view op, std::string_view unit, const engine::AdExtras& extras) override {
        ads.push_back({std::string(op), std::string(unit), extras});
    }
    void onFault(std::string_view message) override { faults.emplace_back(message); }

    struct Ad {
        std::string op, unit;
        engine::AdExtras extras;
    };
    std::vector<std::string> log, sounds, links, scenes, faults;
    std::vector<Ad> ads;
    int saves = 0;
};

class RecordingLinks final : public engine::LinkOpener {
public:
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class TestWorld {
public:
    // documents: file name → JSON text of an assets file.
    explicit TestWorld(std::map<std::string, std::string> documents, engine::ComponentRegistry registry = {},
                       engine::EngineSettings settings = {})
        : registry_(std::move(registry)),
          library_(libraryOf(documents, problems)),
          device(std::function<double()>([this] { return engine ? engine->time() : 0.0; })) {
        start(settings);
    }

    // The game itself: its assets folder and every component it has.
    static std::unique_ptr<TestWorld> game(engine::EngineSettings settings = {});

    // A fresh engine over the same store and device: the next launch of the game.
    void relaunch(engine::EngineSettings settings = {}) {
        engine.reset();
        start(settings);
    }

    engine::Scene& scene() { return engine->scene(); }
    void frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine->step(dt);
    }
    engine::GameObject& named(std::string_view name) { return scene().objectNamed(name); }

    // Declared first, so that they outlive the engine.
    engine::ComponentRegistry registry_;
    std::vector<engine::AssetProblem> problems;
    std::shared_ptr<const engine::AssetLibrary> library_;
    const engine::AssetLibrary& assets_ = *library_;
    engine::ScriptedDevice device;
    engine::MemoryPreferences preferences;
    engine::SilentAudio audio;
    RecordingLinks links;
    RecordingEvents events;
    engine::MainThreadQueue mainThread;
    engine::SimulatedAds ads{mainThread, events};
    std::unique_ptr<engine::Engine> engine;

private:
    struct FromGameFolder {};
    TestWorld(FromGameFolder, engine::ComponentRegistry registry, engine::EngineSettings settings)
        : registry_(std::move(registry)),
          library_(gameAssets(problems)),
          device(std::function<double()>([this] { return engine ? engine->time() : 0.0; })) {
        start(settings);
    }
    // A library for the documents, read again only when they differ from the
    // last few asked for: most tests of a kind start the same (often the
    // game's whole) documents, and a library does not change once read.
    static std::shared_ptr<const engine::AssetLibrary> libraryOf(const std::map<std::string, std::string>& documents,
                                                                 std::vector<engine::AssetProblem>& problems) {
        struct Read {
            std::map<std::string, std::string> documents;
            std::vector<engine::AssetProblem> problems;
            std::shared_ptr<const engine::AssetLibrary> library;
        };
        static std::vector<Read> recent;
        auto found = std::find_if(recent.begin(), recent.end(), [&](const Read& r) { return r.documents == documents; });
        if (found == recent.end()) {
            if (recent.size() == 8) recent.erase(recent.begin());
            Read r{documents, {}, nullptr};
            r.library = std::make_shared<const engine::AssetLibrary>(
                engine::AssetLibrary::fromDocuments(documents, r.problems));
            recent.push_back(std::move(r));
            found = recent.end() - 1;
        }
        problems = found->problems;
        return found->library;
    }
    // The game's asset folder, read once per test process: hundreds of tests
    // start the whole game, and the folder does not change while they run.
    static std::shared_ptr<const engine::AssetLibrary> gameAssets(std::vector<engine::AssetProblem>& problems) {
        struct Read {
            std::vector<engine::AssetProblem> problems;
            std::shared_ptr<const engine::AssetLibrary> library;
        };
        static const Read read = [] {
            Read r;
            r.library = std::make_shared<const engine::AssetLibrary>(
                engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, r.problems));
            return r;
        }();
        problems = read.problems;
        return read.library;
    }
    void start(const engine::EngineSettings& settings) {
        engine::EngineServices services{device, device, preferences, audio, links, ads, mainThread, events};
        engine = std::make_unique<engine::Engine>(assets_, registry_, services, settings);
    }
};

inline std::unique_ptr<TestWorld> TestWorld::game(engine::EngineSettings settings) {
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    return std::unique_ptr<TestWorld>(new TestWorld(FromGameFolder{}, std::move(registry), settings));
}

}  // namespace testing_support
