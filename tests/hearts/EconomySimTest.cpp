// The headless ride of tests/sim/economy_ride.sim, read back from its trace:
// every time the script looks at the store, the hearts saved are the hearts
// on the screen, and the ride earned them the ways it should.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs one script to its end with the game's own components and assets and returns the trace, one
// parsed JSON object per output line. The run's result goes to status; a line that is not JSON
// makes parse throw, which fails the test.
std::vector<nlohmann::json> runScript(const std::string& file, int& status) {
    std::ifstream in(std::filesystem::path(TRAINRIDE_TEST_DIR) / "sim" / file);
    std::stringstream script;
    script << in.rdbuf();
    engine::ComponentRegistry registry;
    trainride::registerGameComponents(registry);
    std::vector<engine::AssetProblem> problems;
    const engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ostringstream out, errors;
    status = engine::runSim(script.str(), assets, registry, out, errors);
    std::vector<nlohmann::json> lines;
    std::istringstream trace(out.str());
    for (std::string line; std::getline(trace, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(EconomySim, TheStoreAlwaysHoldsTheHeartsOnTheScreen) {
    int status = -1;
    const std::vector<nlohmann::json> trace = runScript("economy_ride.sim", status);
    ASSERT_EQ(status, 0);

    // The latest heart_text dump, held until the store reading it is compared with. Dumps of other
    // objects leave it as it is.
    std::string shown;
    std::vector<int> saved;
    for (const auto& line : trace) {
        if (line["ev"] == "dump" && line["object"]["name"] == "heart_text") shown = line["object"]["text"];
        if (line["ev"] != "prefs") continue;
        ASSERT_FALSE(shown.empty()) << "the script shows the count before it looks at the store";
        const int hearts = line["values"]["SaveHeart"];
        // The screen text carries a space before the number, so 14 saved hearts must show as "
        // 14".
        EXPECT_EQ(" " + std::to_string(hearts), shown);
        saved.push_back(hearts);
        // Emptied after the comparison, so that the next look at the store needs a fresh dump; an
        // old text could otherwise serve twice.
        shown.clear();
    }
    EXPECT_EQ(saved, (std::vector<int>{14, 9})) << "8 + 1 for a tap + 5 for a video, then 5 spent";

    int sparkles = 0, videos = 0, faults = 0;
    for (const auto& line : trace) {
        // The event kind is tested first because the lines are const: const JSON must not be asked
        // for a key the line lacks, such as clip outside a sound event.
        sparkles += line["ev"] == "sound" && line["clip"] == "kirarin";
        videos += line["ev"] == "ad" && line["op"] == "earned_reward";
        faults += line["ev"] == "fault";
    }
    EXPECT_EQ(sparkles, 1) << "one lucky tap";
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(faults, 0);
}

}  // namespace
