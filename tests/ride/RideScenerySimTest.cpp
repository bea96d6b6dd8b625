// Ten minutes of a scripted ride (tests/sim/ride_scenery.sim: automatic
// mode, buttons of every kind tapped, stations called and stopped at,
// backgrounds changed) through the headless runner: the script's own
// expectations hold, and the scene it dumps every minute does not grow, so
// no buttons, movers or effects pile up.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// One full dump of the scene. Objects sharing a name are counted together in byName, so duplicates
// stay visible.
struct Sample {
    double time;
    std::size_t objects;
    std::map<std::string, int> byName;
};

struct Ride {
    // Starts at a value that is not success, since the tests take 0 as a run whose expectations
    // all held.
    int status = -1;
    std::vector<Sample> samples;
    std::vector<std::string> log;
    std::string errors;
};

Ride runTheScript() {
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    const engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ifstream file(std::string(TRAINRIDE_TEST_DIR) + "/sim/ride_scenery.sim");
    std::ostringstream script, out, errors;
    script << file.rdbuf();
    Ride ride;
    ride.status = engine::runSim(script.str(), assets, registry, out, errors);
    ride.errors = errors.str();
    std::istringstream lines(out.str());
    // The runner writes one JSON event per line. A line that does not parse throws, which fails
    // the test that asked for the ride.
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["ev"] == "log") ride.log.push_back(event["text"]);
        // Scene events without an object list are passed over, so each sample is a full dump.
        if (event["ev"] != "scene" || !event.contains("objects")) continue;
        Sample sample{event["t"].get<double>(), event["objects"].size(), {}};
        for (const auto& object : event["objects"]) sample.byName[object["name"].get<std::string>()]++;
        ride.samples.push_back(sample);
    }
    return ride;
}

// The static is filled on the first call, so tests in the same process share one run of the long
// script. It is const, so no test can alter what the next one reads.
const Ride& theRide() {
    static const Ride ride = runTheScript();
    return ride;
}

TEST(RideScenerySim, RunsTenMinutesWithItsExpectationsHolding) {
    const Ride& ride = theRide();
    ASSERT_EQ(ride.status, 0) << ride.errors;
    // Fatal because back() on the next line needs at least one sample.
    ASSERT_GE(ride.samples.size(), 10u);
    EXPECT_GE(ride.samples.back().time, 600);
    const auto stops = std::count(ride.log.begin(), ride.log.end(), "駅停車");
    EXPECT_GE(stops, 3) << "several stations stopped at";
}

TEST(RideScenerySim, TheNumberOfObjectsStaysBounded) {
    const Ride& ride = theRide();
    ASSERT_GE(ride.samples.size(), 10u);
    std::size_t early = 0, late = 0, most = 0;
    for (std::size_t i = 0; i < ride.samples.size(); ++i) {
        const std::size_t n = ride.samples[i].objects;
        most = std::max(most, n);
        if (i < 4) early = std::max(early, n);
        // Written as an addition because size() is unsigned and subtracting 4 from a smaller size
        // would wrap round. With ten samples, early covers 0 to 3 and late 6 to 9, so the two
        // never overlap.
        if (i + 4 >= ride.samples.size()) late = std::max(late, n);
    }
    // The scene's own objects, the landscape, two button sets at the most
    // and what is passing at the moment.
    EXPECT_LE(most, 130u);
    EXPECT_LE(late, early + 10) << "the last minutes hold no more than the first ones";
}

TEST(RideScenerySim, LeavesOneOfEachOfTheLandscapeAndTheTrains) {
    const Ride& ride = theRide();
    ASSERT_FALSE(ride.samples.empty());
    for (const Sample& sample : ride.samples) {
        int trains = 0, rear = 0, skies = 0;
        for (const auto& [name, count] : sample.byName) {
            // Calling rfind with position 0 matches only at the start of the name. All four kinds
            // add to one sum, so an old train left beside a new one of another kind gives 2.
            const bool onTrack = name.rfind("ride_zairaisen_", 0) == 0 || name.rfind("ride_shinkansen_", 0) == 0 ||
                                 name.rfind("ride_linear_", 0) == 0 || name.rfind("ride_sl_", 0) == 0;
            trains += onTrack ? count : 0;
            rear += name.rfind("ride_ushiro_", 0) == 0 ? count : 0;
            skies += name.rfind("sora_", 0) == 0 ? count : 0;
        }
        EXPECT_EQ(trains, 1) << "at " << sample.time;
        EXPECT_EQ(rear, 1) << "at " << sample.time;
        EXPECT_EQ(skies, 1) << "at " << sample.time;
        // The map is const here, so operator[] is not available, and at() throws for a missing
        // name; count() is asked first and absence counts as 0.
        EXPECT_LE(sample.byName.count("ekigage_call") ? sample.byName.at("ekigage_call") : 0, 1);
    }
}

}  // namespace
