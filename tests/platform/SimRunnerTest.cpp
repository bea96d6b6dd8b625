// The headless runner's contract: its exit status, its error lines and the
// shape of its trace.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <unistd.h>

namespace {

// What one run of a script left behind: the exit status, each trace line parsed as JSON, and the
// error text as it was printed.
struct Result {
    int status;
    std::vector<nlohmann::json> trace;
    std::string errors;
};

// The registry and the assets are made once and shared by the tests here, while the streams are
// new for each run. A trace line that is not valid JSON makes parse throw, which fails the calling
// test.
Result run(const std::string& script) {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        trainride::registerGameComponents(r);
        return r;
    }();
    static std::vector<engine::AssetProblem> problems;
    static engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ostringstream out, errors;
    Result result;
    result.status = engine::runSim(script, assets, registry, out, errors);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) result.trace.push_back(nlohmann::json::parse(line));
    result.errors = errors.str();
    return result;
}

// Copies the lines of one kind in trace order. The lines are const here, so json's operator[]
// cannot add a missing key: each line must already hold an ev.
std::vector<nlohmann::json> events(const Result& r, const std::string& ev) {
    std::vector<nlohmann::json> found;
    for (const auto& line : r.trace)
        if (line["ev"] == ev) found.push_back(line);
    return found;
}

struct Malformed {
    const char* script;
    int line;
};

class MalformedScripts : public testing::TestWithParam<Malformed> {};

// The status is 2 and the error is the whole trace. Many of these scripts have a good boot above
// the bad line, and that boot must leave no line of its own.
TEST_P(MalformedScripts, ExitWithTwoAndNameTheLine) {
    Result r = run(GetParam().script);
    EXPECT_EQ(r.status, 2);
    auto errors = events(r, "error");
    // An assertion rather than an expectation, because the next check reads the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["line"], GetParam().line);
    EXPECT_EQ(r.trace.size(), 1u) << "nothing runs before the script is known to be whole";
}

// The numeric cases sit at the edges of the types: 1e39 is past the largest float, 1e-50 is below
// the smallest, and 1e999 is past the largest double. 1e-300 fits a double and is refused all the
// same. A wait of 1e6 seconds after dt=0.001 would need a thousand million steps; the error names
// the wait, and a dt given inside a try counts as well.
INSTANTIATE_TEST_SUITE_P(Sim, MalformedScripts,
                         testing::Values(Malformed{"boot\nfly away\n", 2},
                                         Malformed{"# comment\n\nboot\nframe many\n", 4},
                                         Malformed{"device colour=red\n", 1},
                                         Malformed{"device platform=amiga\n", 1},
                                         Malformed{"boot\ntap nobody\n", 2},
                                         Malformed{"boot\ntap size=3\n", 2},
                                         Malformed{"boot\ntap name=x#0\n", 2},
                                         Malformed{"boot\nexpect name=x.T.f =~ 3\n", 2},
                                         Malformed{"boot\nexpect name=x 3\n", 2},
                                         Malformed{"prefs int kidou one\n", 1},
                                         Malformed{"boot\ndump \"open\n", 2},
                                         Malformed{"boot\ntry wobble\n", 2},
                                         Malformed{"boot\nframe 2 dt=-1\n", 2},
                                         Malformed{"ads fill=2\n", 1},
                                         // Numbers the game could not hold, checked before boot runs.
                                         Malformed{"boot\npointer down 1e39 0\n", 2},
                                         Malformed{"boot\npointer down 1e-50 0\n", 2},
                                         Malformed{"boot\npointer move 0 inf\n", 2},
                                         Malformed{"boot\nplace name=Canvas x=1e39\n", 2},
                                         Malformed{"boot\nframe 1 dt=nan\n", 2},
                                         Malformed{"boot\nwait nan\n", 2},
                                         Malformed{"boot\nframe 1 dt=1e-300\n", 2},
                                         Malformed{"boot\nframe 1 dt=0.001\nframe 2\nwait 1e6\n", 4},
                                         Malformed{"boot\ntry frame dt=0.001\nwait 1e6\n", 3},
                                         Malformed{"device heading=1e999\n", 1},
                                         Malformed{"boot\nset name=Canvas.Canvas.x 1e999\n", 2},
                                         Malformed{"boot\nexpect name=Canvas.Canvas.x == 1e999\n", 2},
                                         Malformed{"boot\ntry try\n", 2}));

TEST(Sim, ALineOfManyTriesIsMalformedAndCheap) {
    std::string deep = "boot\n";
    // Nine is one more than the nesting limit, so this pins the limit from above; the run with
    // eight below pins it from the other side.
    for (int i = 0; i < 9; ++i) deep += "try ";
    Result r = run(deep + "frame\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("line 2: try may be nested at most 8 deep"), std::string::npos) << r.errors;

    std::string huge = "boot\n";
    // Four bytes each make 800000 bytes, so the error is about the length of the line and not
    // about the nesting.
    for (int i = 0; i < 200000; ++i) huge += "try ";  // far past the longest line, parsed in one pass
    r = run(huge + "frame\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("line 2: a line may hold at most 4096 bytes"), std::string::npos) << r.errors;

    std::string eight = "boot DemoScene\n";
    for (int i = 0; i < 8; ++i) eight += "try ";
    // Eight levels are accepted and the tap really runs. It finds nobody, which the try turns into
    // one error line while the status stays 0.
    r = run(eight + "tap name=Nobody\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(events(r, "error").size(), 1u);
}

TEST(Sim, WaitRunsTheStepsThatCoverItsTime) {
    // Frame 0 runs no step but sets the step length to 0.25. Waiting 1 then takes four steps,
    // waiting 0.1 is rounded up to one, and waiting 0 takes none, which gives frame 5.
    Result r = run("boot DemoScene\nframe 0 dt=0.25\nwait 1\nwait 0.1\nwait 0\ndump prefs\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(events(r, "prefs")[0]["frame"], 5);
}

// The script is well formed, so the game boots and the miss shows only when the tap runs. That is
// status 1, where a malformed script gives 2.
TEST(Sim, ASelectorThatMatchesNothingFailsWithOne) {
    Result r = run("boot DemoScene\ntap name=Nobody\nframe\n");
    EXPECT_EQ(r.status, 1);
    auto errors = events(r, "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["line"], 2);
    EXPECT_EQ(events(r, "dump").size(), 0u);
}

TEST(Sim, TryReportsAndGoesOn) {
    // Two kinds of failure are tried, an object that does not exist and a comparison that is
    // false. Each leaves an error line, and the dump after them still runs.
    Result r = run("boot DemoScene\ntry tap name=Nobody\ntry expect name=Counter.DemoCounterScript.count == 5\n"
                   "dump prefs\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(events(r, "error").size(), 2u);
    EXPECT_EQ(events(r, "prefs").size(), 1u);
}

TEST(Sim, EveryLineCarriesItsFrameAndTime) {
    // The bare frame command runs one step, so the dump is at frame 13; the tap adds no frame of
    // its own. With no dt given, a step is 1/60 second.
    Result r = run("boot DemoScene\nframe 12\ntap name=CountButton\nframe\ndump name=Counter\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const auto& line : r.trace) {
        EXPECT_TRUE(line.contains("ev"));
        EXPECT_TRUE(line["frame"].is_number_integer());
        EXPECT_TRUE(line["t"].is_number());
    }
    auto dump = events(r, "dump").at(0);
    EXPECT_EQ(dump["frame"], 13);
    // Compared with a tolerance, since 13/60 has no exact decimal or binary form.
    EXPECT_NEAR(dump["t"].get<double>(), 13.0 / 60, 1e-6);
    EXPECT_EQ(dump["object"]["name"], "Counter");
    // An object without a parent still prints the key, with null as its value.
    EXPECT_EQ(dump["object"]["parent"], nullptr);
    EXPECT_EQ(dump["components"][0]["type"], "DemoCounterScript");
    EXPECT_EQ(dump["components"][0]["fields"]["count"], 1);
    EXPECT_EQ(dump["components"][0]["fields"]["label"], "Label");
    auto sounds = events(r, "sound");
    // The tap lands on CountButton, but the one sound it causes is traced under Counter.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "pinpon");
    EXPECT_EQ(sounds[0]["object"], "Counter");
}

TEST(Sim, SelectorsFindByEveryKind) {
    // The first tap brings the count to 10 and the handler tap to 11; the component, tag and label
    // lines then check that same 11 by other routes. A number after # picks one of several
    // matches, counted from 1: star#2 is found, star#3 is not. That last miss is under try, so it
    // costs an error line and not the status.
    Result r = run(R"(boot DemoScene
tap text="+10"
expect name=Counter.DemoCounterScript.count == 10
tap handler=onClickAct
expect component=DemoCounterScript.DemoCounterScript.count == 11
expect tag=counter.DemoCounterScript.count == 11
expect name=Label.Text.text == "count 11"
tap name=CountButton
frame
expect tag=star#2.Sprite.picture == "demo_star_picture"
try expect tag=star#3.Sprite.picture == "demo_star_picture"
)");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(events(r, "error").size(), 1u) << "only two stars were made";
}

TEST(Sim, APrefsFileSurvivesAKillOnlyWithWhatWasSaved) {
    // The process id keeps test processes running side by side from sharing a file.
    std::string path = testing::TempDir() + "/sim-prefs-" + std::to_string(getpid()) + ".json";
    // A file left by an earlier run could supply the 7 by itself, so it is removed first. It is no
    // error if there is none.
    std::remove(path.c_str());
    // The value is set before the first boot and read after the kill and a second boot, so the 7
    // in the dump has outlived the first game.
    Result r = run("prefs file " + path + "\nprefs int kept 7\nboot DemoScene\nkill\nboot DemoScene\ndump prefs\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(events(r, "prefs").at(0)["values"]["kept"], 7);
    std::remove(path.c_str());
    // The runner may leave a backup beside the file, so both names are cleared.
    std::remove((path + ".bak").c_str());
}

}  // namespace
