// The scripted rides of tests/sim/road_traffic_*.sim (ten minutes and an
// hour of a busy road, the cars and the bus tapped at odd moments) read back
// from their traces: at every dump one car per car line and at most one bus,
// bus stop and stop-request sign; nothing piles up; and the hearts saved at
// the end are the hearts the lucky taps and the timer earned, each lucky tap
// a tap on a car or a bus.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Dump {
    double time = 0;
    std::size_t objects = 0;
    std::map<std::string, int> byTag, byName;
};

struct RoadRide {
    int status = -1;
    std::string errors;
    std::vector<Dump> dumps;
    std::vector<int> savedHearts;  // at each look at the store
    int carTaps = 0, busBells = 0;
    int luckyCars = 0, luckyBuses = 0, sparkles = 0, timedHearts = 0, faults = 0;
};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

RoadRide ride(const std::string& script) {
    std::ifstream in(std::filesystem::path(TRAINRIDE_TEST_DIR) / "sim" / script);
    std::stringstream text;
    text << in.rdbuf();
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    const engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ostringstream out, errors;
    RoadRide r;
    r.status = engine::runSim(text.str(), assets, registry, out, errors);
    r.errors = errors.str();
    std::istringstream trace(out.str());
    std::string lastSoundObject;
    std::uint64_t lastSoundFrame = 0;
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string ev = event["ev"];
        if (ev == "fault") r.faults++;
        if (ev == "prefs") r.savedHearts.push_back(event["values"].value("SaveHeart", -1));
        if (ev == "scene" && event.contains("objects")) {
            Dump d{event["t"].get<double>(), event["objects"].size(), {}, {}};
            for (const auto& o : event["objects"]) {
                d.byTag[o["tag"].get<std::string>()]++;
                d.byName[o["name"].get<std::string>()]++;
            }
            r.dumps.push_back(d);
        }
        if (ev != "sound") continue;
        const std::string clip = event["clip"], object = event["object"];
        const std::uint64_t frame = event["frame"];
        if (startsWith(object, "road_car_")) r.carTaps++;
        if (clip == "bus_bell") r.busBells++;
        if (clip == "poon") r.timedHearts++;
        if (clip == "kirarin") {
            r.sparkles++;
            // A lucky tap sparkles right after its own sound, between the same frames.
            if (frame == lastSoundFrame && startsWith(lastSoundObject, "road_car_")) r.luckyCars++;
            if (frame == lastSoundFrame && startsWith(lastSoundObject, "road_bus_")) r.luckyBuses++;
        }
        lastSoundObject = object;
        lastSoundFrame = frame;
    }
    return r;
}

void expectABusyRoadThatStaysBounded(const RoadRide& r, double minutes) {
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.faults, 0);
    ASSERT_GE(r.dumps.size(), std::size_t(minutes * 3));
    EXPECT_GE(r.dumps.back().time, minutes * 60);
    std::size_t early = 0, late = 0;
    for (std::size_t i = 0; i < r.dumps.size(); ++i) {
        const Dump& d = r.dumps[i];
        SCOPED_TRACE("at " + std::to_string(d.time) + " s");
        auto tagged = [&](const char* tag) { return d.byTag.count(tag) ? d.byTag.at(tag) : 0; };
        EXPECT_EQ(tagged("car_0"), 1);
        EXPECT_EQ(tagged("car_1"), 1);
        EXPECT_EQ(tagged("bus"), 1);
        EXPECT_EQ(tagged("busStop"), 1);
        EXPECT_LE(tagged("tomari"), 1);
        EXPECT_LE(d.byName.count("heart_get") ? d.byName.at("heart_get") : 0, 3);
        if (i < r.dumps.size() / 10) early = std::max(early, d.objects);
        if (i >= r.dumps.size() * 9 / 10) late = std::max(late, d.objects);
    }
    EXPECT_LE(late, early + 10) << "the last minutes hold no more than the first ones";
}

void expectTheHeartsOfTheLuckyTaps(const RoadRide& r) {
    ASSERT_EQ(r.savedHearts.size(), 2u);
    EXPECT_EQ(r.sparkles, r.luckyCars + r.luckyBuses) << "every sparkle follows a tap on a car or a bus";
    EXPECT_EQ(r.savedHearts[1], r.savedHearts[0] + r.luckyCars + r.luckyBuses + r.timedHearts);
}

// Each ride runs once, in one test: an hour of game time is a few seconds here.
TEST(RoadTrafficSim, TenMinutesOfTapsLeaveOneOfEachAndEarnTheirHearts) {
    const RoadRide r = ride("road_traffic_ten_minutes.sim");
    expectABusyRoadThatStaysBounded(r, 10);
    expectTheHeartsOfTheLuckyTaps(r);
    EXPECT_GE(r.carTaps, 50);
    EXPECT_GE(r.busBells, 3) << "the bus rang again once its stop had gone";
    EXPECT_GE(r.luckyCars, 1);
}

TEST(RoadTrafficSim, AnHourOfTapsLeavesOneOfEachAndEarnsTheHeartsOfCarsAndBuses) {
    const RoadRide r = ride("road_traffic_one_hour.sim");
    expectABusyRoadThatStaysBounded(r, 60);
    expectTheHeartsOfTheLuckyTaps(r);
    EXPECT_GE(r.carTaps, 400);
    EXPECT_GE(r.busBells, 20);
    EXPECT_GE(r.luckyCars, 10);
    EXPECT_GE(r.luckyBuses, 1);
    EXPECT_GE(r.timedHearts, 25) << "one every two minutes";
}

}  // namespace
