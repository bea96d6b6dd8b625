// The monkey on a tiny game of its own: a jar that breaks on its third marble
// (a fault), a button that spills the count below zero (out of range), and a
// quiet scene where nothing can go wrong.
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/headless/Monkey.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

class Jar final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Jar";
    int breaksAt = 3;

    void bind(engine::Binder& b) override {
        b.field("breaksAt", breaksAt);
        b.operation("Drop", [this] { drop(); });
        b.operation("Spill", [this] { engine().preferences().setInt("marbles", -5); });
    }

private:
    void drop() {
        engine::Preferences& store = engine().preferences();
        const int marbles = store.getInt("marbles", 0) + 1;
        store.setInt("marbles", marbles);
        store.save();
        if (marbles >= breaksAt) engine().reportFault("the jar broke");
    }
};

constexpr const char* kGame = R"({
  "game": {"startScene": "Quiet"},
  "scene": {"name": "Quiet", "index": 0, "objects": [
    {"name": "Pebble"}, {"name": "Stone"}
  ]}})";
constexpr const char* kJar = R"({"scene": {"name": "JarScene", "index": 1, "objects": [
    {"name": "Jar", "components": [{"type": "Jar"}]},
    {"name": "DropButton", "components": [{"type": "Button", "onClick": "Drop", "targetObject": "Jar",
                                          "width": 2, "height": 2}]}
  ]}})";
constexpr const char* kSpill = R"({"scene": {"name": "SpillScene", "index": 2, "objects": [
    {"name": "Jar", "components": [{"type": "Jar", "breaksAt": 1000000}]},
    {"name": "SpillButton", "components": [{"type": "Button", "onClick": "Spill", "targetObject": "Jar",
                                           "width": 2, "height": 2}]}
  ]}})";

class Monkey : public testing::Test {
protected:
    Monkey() {
        registry.add<Jar>();
        assets = engine::AssetLibrary::fromDocuments({{"game.json", kGame}, {"jar.json", kJar}, {"spill.json", kSpill}},
                                                     problems);
        settings.ranges = {{"marbles", 0, 1000}};
    }

    engine::MonkeyResult run() { return engine::runMonkey(assets, registry, settings); }

    // The failing script replayed as `trainride sim` would: its trace.
    std::string replay(const engine::MonkeyResult& result) {
        std::ostringstream out, errors;
        EXPECT_EQ(engine::runSim(engine::monkeyScriptText(settings, result), assets, registry, out, errors), 0) << errors.str();
        return out.str();
    }

    static long count(const std::vector<std::string>& lines, const std::string& start) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    engine::ComponentRegistry registry;
    std::vector<engine::AssetProblem> problems;
    engine::AssetLibrary assets;
    engine::MonkeySettings settings;
};

TEST_F(Monkey, AFaultComesBackAsTheShortestScriptThatShowsIt) {
    settings.scene = "JarScene";
    settings.events = 5000;
    engine::MonkeyResult result = run();
    ASSERT_TRUE(problems.empty());
    EXPECT_EQ(result.violation, "fault: the jar broke");
    EXPECT_GT(result.failingEvents, 3);
    // Three drops break the jar; everything else was dropped from the script.
    EXPECT_EQ(count(result.script, "try tap name=\"DropButton\""), 3);
    EXPECT_EQ(result.shrunkEvents, 3);
    EXPECT_NE(replay(result).find(R"("ev":"fault")"), std::string::npos);
}

TEST_F(Monkey, AStoreNumberOutOfItsRangeIsAFailure) {
    settings.scene = "SpillScene";
    engine::MonkeyResult result = run();
    EXPECT_EQ(result.violation, "marbles is -5, outside 0..1000");
    EXPECT_EQ(count(result.script, "try tap name=\"SpillButton\""), 1);
    EXPECT_NE(replay(result).find(R"("marbles":-5)"), std::string::npos) << "the script ends on the store";
}

TEST_F(Monkey, AToleratedFaultIsCountedAndTheRunGoesOn) {
    settings.scene = "JarScene";
    settings.events = 400;
    settings.toleratedFaults = {"jar broke"};
    engine::MonkeyResult result = run();
    EXPECT_EQ(result.violation, "");
    EXPECT_EQ(result.figures.events, 400);
    EXPECT_GT(result.figures.faults, 0);
    EXPECT_EQ(result.figures.faultsByKind.at("the jar broke"), result.figures.faults);
}

TEST_F(Monkey, ASoundGameRunsEveryEventAndTheSameSeedPlaysTheSame) {
    settings.events = 3000;
    settings.seed = 11;
    settings.toleratedFaults = {"jar broke"};
    settings.ranges.clear();
    engine::MonkeyResult first = run();
    engine::MonkeyResult again = run();
    EXPECT_EQ(first.violation, "");
    EXPECT_EQ(first.figures.events, 3000);
    EXPECT_GT(first.figures.boots, 1) << "restarts happen";
    EXPECT_EQ(first.figures.eventsPerScene.size(), 3u) << "restarts reach every scene";
    EXPECT_EQ(first.figures.eventsPerScene, again.figures.eventsPerScene);
    EXPECT_EQ(first.figures.faults, again.figures.faults);
}

TEST_F(Monkey, WithStoreEdgesARestartFindsTheNumberAtItsLimit) {
    settings.scene = "JarScene";
    settings.events = 20000;
    settings.toleratedFaults = {"jar broke"};
    settings.storeEdges = true;
    engine::MonkeyResult result = run();
    EXPECT_EQ(result.violation.rfind("marbles is 100", 0), 0u) << result.violation;
    EXPECT_EQ(count(result.script, "prefs int \"marbles\" "), 1) << "the edge and a drop or two show it";
}

TEST_F(Monkey, TooManyObjectsIsAFailure) {
    settings.maxObjects = 1;
    engine::MonkeyResult result = run();
    EXPECT_EQ(result.violation, "2 objects in Quiet, more than 1");
    EXPECT_EQ(result.shrunkEvents, 0) << "the boot alone shows it";
}

}  // namespace
