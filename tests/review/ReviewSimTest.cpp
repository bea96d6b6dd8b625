// The review sim rides, run in-process over the game's assets, checked for
// what the runner's own expectations cannot say: which links opened, and
// how often.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs a sim script from the test directory and reads its output back as JSON events.
// runScriptFile() gives the exit status, the events and the error text; each test first asserts
// the status, then looks through the events for links, stored values or faults. The registry and
// the assets are shared by the runs, while the output streams are new for each.
struct SimRun {
    int status = 0;
    std::vector<nlohmann::json> lines;
    std::string errors;

    std::vector<std::string> urls() const {
        std::vector<std::string> found;
        // The lines are const here, so "ev" must be present in each: a const lookup of a missing
        // key is undefined in this JSON library.
        for (const auto& l : lines)
            if (l["ev"] == "url") found.push_back(l["url"]);
        return found;
    }
};

SimRun runScriptFile(const std::string& name) {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        trainride::registerGameComponents(r);
        return r;
    }();
    static std::vector<engine::AssetProblem> problems;
    static const engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ifstream in(std::filesystem::path(TRAINRIDE_TEST_DIR) / "sim" / name);
    std::ostringstream script, out, errors;
    script << in.rdbuf();
    SimRun run;
    run.status = engine::runSim(script.str(), assets, registry, out, errors);
    std::istringstream lines(out.str());
    // One JSON document per line; parse throws on anything else, which fails the test.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(nlohmann::json::parse(line));
    run.errors = errors.str();
    return run;
}

TEST(ReviewSim, FiveStarsOpenTheStorePageOnceAndStoreNoReview) {
    const SimRun run = runScriptFile("review_five_stars.sim");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Comparing the whole list also rules out a second visit and any other link.
    EXPECT_EQ(run.urls(), std::vector<std::string>{"market://details?id=com.example.trainride"});
    for (const auto& l : run.lines) {
        if (l["ev"] != "prefs") continue;
        // The key must be absent altogether, so even a stored 0 would fail.
        EXPECT_FALSE(l["values"].contains("review")) << l.dump();
    }
}

TEST(ReviewSim, ALowRatingLeadsToTheGuidancePageOnly) {
    const SimRun run = runScriptFile("review_low_rating.sim");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.urls(), std::vector<std::string>{"https://www.example.com/review/android.html"});
}

TEST(ReviewSim, TheThirdStartOpensNoLinkByItself) {
    const SimRun run = runScriptFile("review_third_start.sim");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.urls().empty());
    // A fault would be an event in the output, so it is looked for apart from the exit status.
    for (const auto& l : run.lines) EXPECT_NE(l["ev"], "fault") << l.dump();
}

}  // namespace
