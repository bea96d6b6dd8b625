// The start-up flow end to end through the headless runner, from a boot
// without a scene name: the order of what the trace shows, and what a
// file-backed store holds afterwards.
#include "app/StartupWorld.h"
#include "platform/FilePreferences.h"
#include "platform/headless/SimRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using startup_testing::kAbsent;

// What one run of the runner gave back. The searches return an index, so the order of two events
// is checked by comparing their indexes, and "found" is written as less than lines.size().
struct Trace {
    int status;
    std::vector<nlohmann::json> lines;
    std::string errors;

    // The first line of the event after `from` that `matches` accepts; lines.size() when none.
    template <class Match>
    std::size_t find(Match matches, std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (matches(lines[i])) return i;
        return lines.size();
    }
    std::size_t scene(const std::string& name, std::size_t from = 0) const {
        // The event is compared first because only scene lines need a "name": reading a missing
        // key of a const JSON object is undefined. The log search relies on the same order with
        // "text".
        return find([&](const nlohmann::json& l) { return l["ev"] == "scene" && l["name"] == name; }, from);
    }
    std::size_t log(const std::string& text, std::size_t from = 0) const {
        return find([&](const nlohmann::json& l) { return l["ev"] == "log" && l["text"] == text; }, from);
    }
    std::size_t save(std::size_t from = 0) const {
        return find([](const nlohmann::json& l) { return l["ev"] == "save"; }, from);
    }
};

// Registry and assets are built on the first call and shared by later ones. Each output line must
// be one JSON object; parse throws on anything else.
Trace runScript(const std::string& script) {
    static const engine::ComponentRegistry registry = startup_testing::gameRegistry();
    static std::vector<engine::AssetProblem> problems;
    static const engine::AssetLibrary assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    std::ostringstream out, errors;
    Trace trace;
    trace.status = engine::runSim(script, assets, registry, out, errors);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) trace.lines.push_back(nlohmann::json::parse(line));
    trace.errors = errors.str();
    return trace;
}

// Whether the ride scene is among the game's documents; the tests below expect less when it is
// not.
bool rideSceneInTree() { return startup_testing::GameDocuments().hasScene("MainScene"); }

TEST(StartupSim, FreshInstallRunsFromTheIntroToTheRide) {
    // Two frames leave the intro, the wait covers the second before the consent panel, and the
    // frames after each tap give the next scene time to load.
    Trace t = runScript(R"(device language=en
boot
frame 2
wait 1
tap text=Allow
frame 3
tap name=start_btn
frame 5
)");
    ASSERT_EQ(t.status, 0) << t.errors;
    const std::size_t intro = t.scene("IntroScene");
    ASSERT_EQ(intro, 0u) << "a boot without a scene name starts in the intro";
    std::vector<std::string> introLines;
    // Anything that is not a log line becomes "<save>", which fixes the place of the save: after
    // the launch is counted and before the platform line.
    for (std::size_t i = intro + 1; i < t.scene("GDPR"); ++i)
        introLines.push_back(t.lines[i]["ev"] == "log" ? t.lines[i]["text"].get<std::string>() : "<save>");
    EXPECT_EQ(introLines, (std::vector<std::string>{"1回目0", "起動回数追加1", "<save>", "androidだにゃー"}));

    const std::size_t consent = t.scene("GDPR");
    const std::size_t panel = t.log("日本語以外", consent);
    ASSERT_LT(panel, t.lines.size());
    // The panel must not come earlier than one second after the scene; the small allowance covers
    // rounding in the summed frame times.
    EXPECT_GE(t.lines[panel]["t"].get<double>() - t.lines[consent]["t"].get<double>(), 1.0 - 1e-6);

    const std::size_t title = t.scene("TitleScene", panel);
    // The search starts at the panel, so the intro's save of the launch state cannot pass for the
    // save of the choice.
    EXPECT_LT(t.save(panel), title) << "the choice is saved before the title scene";
    ASSERT_LT(title, t.lines.size());
    if (rideSceneInTree()) {
        EXPECT_LT(t.scene("MainScene", title), t.lines.size());
    } else {
        // Without the ride scene the tap can only end in a fault, and the quoted scene name in its
        // message shows what was asked for.
        const std::size_t asked = t.find([](const nlohmann::json& l) {
            return l["ev"] == "fault" && l["message"].get<std::string>().find("\"MainScene\"") != std::string::npos;
        }, title);
        EXPECT_LT(asked, t.lines.size()) << "the start button asks for the ride scene";
    }
}

class SavedFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs that share a machine (and its /tmp) apart.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain a slash, as in "NeverStopsTheStartUp/NotJson",
        // which would split the folder name in two.
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::path(testing::TempDir()) /
                 ("trainride_startup_" + std::to_string(getpid()) + "_" + name);
        // Process ids are reused, so a folder left by an earlier run could otherwise bring its
        // stored values along.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Only the path is set. Unless a test writes the file, the run starts as a fresh install.
        file = folder / "prefs.json";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The store has to be chosen before the boot reads it, so the line goes ahead of the body. The
    // quotes keep a path with spaces in one piece.
    Trace run(const std::string& body) { return runScript("prefs file \"" + file.string() + "\"\n" + body); }
    // Opens the file anew, so it sees what was really saved and not what the run still held in
    // memory. The messages of the store are dropped.
    int stored(const char* key) {
        engine::FilePreferences store(file, [](std::string_view) {});
        return store.getInt(key, kAbsent);
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the run opens it.
    void write(const std::string& bytes) { std::ofstream(file) << bytes; }

    std::filesystem::path folder;
    std::filesystem::path file;
};

// The kill comes straight after the tap, so both values must have been saved by then. "Don't
// allow" is stored as 1, "Allow" in the next test as 0.
TEST_F(SavedFile, AKillRightAfterTheChoiceKeepsLaunchAndChoice) {
    Trace t = run("boot\nframe 2\nwait 1\ntap text=\"Don't allow\"\nkill\n");
    ASSERT_EQ(t.status, 0) << t.errors;
    EXPECT_EQ(stored("kidou"), 1);
    EXPECT_EQ(stored("npa"), 1);

    // Shares only the file with the first run. The stored 1 makes this a later launch, hence
    // "2回目以降1" and no GDPR scene.
    Trace next = run("boot\nframe 2\n");
    EXPECT_LT(next.log("2回目以降1"), next.lines.size());
    EXPECT_EQ(next.scene("GDPR"), next.lines.size()) << "the consent is not asked again";
}

TEST_F(SavedFile, AfterAFreshInstallRunToTheRideHoldsTheLaunchAndTheChoice) {
    Trace t = run("boot\nframe 2\nwait 1\ntap text=Allow\nframe 3\ntap name=start_btn\nframe 10\nkill\n");
    ASSERT_EQ(t.status, 0) << t.errors;
    // 1 until the first ride start, which the ride scene's heart controller
    // may count as 2 once it is in the tree.
    EXPECT_GE(stored("kidou"), 1);
    EXPECT_LE(stored("kidou"), 2);
    EXPECT_EQ(stored("npa"), 0);
    if (!rideSceneInTree()) {
        EXPECT_EQ(stored("kidou"), 1);
    }
}

struct FileCase {
    const char* what;
    const char* bytes;
    bool consentAsked;  // else the start-up goes on to the title without asking
    // The intro's line with the launch state as it was read, which shows what the store made of
    // the bytes.
    const char* launchLine;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time next to the one from SavedFile.
class HandEditedFile : public SavedFile, public testing::WithParamInterface<FileCase> {};

TEST_P(HandEditedFile, NeverStopsTheStartUp) {
    write(GetParam().bytes);
    // The wait goes a little past the panel's one second, and the last frames let a start-up that
    // does not ask reach the title.
    Trace t = run("boot\nframe 2\nwait 1.1\nframe 3\n");
    ASSERT_EQ(t.status, 0) << t.errors;
    EXPECT_LT(t.log(GetParam().launchLine), t.lines.size());
    // This line is logged when the consent panel comes up, so it stands for the question having
    // been asked.
    const bool asked = t.log("日本語以外") < t.lines.size();
    EXPECT_EQ(asked, GetParam().consentAsked);
    if (!asked) {
        EXPECT_LT(t.scene("TitleScene"), t.lines.size());
    }
    for (const auto& line : t.lines) EXPECT_NE(line["ev"], "fault") << line.dump();
}

// With kidou 1.5 and npa 1 the launch state is lost and reads as 0, so the intro logs "1回目0" and
// goes through GDPR, but the kept npa means nothing is asked. With kidou "2" the text reads as 2
// and the title follows directly.
INSTANTIATE_TEST_SUITE_P(
    StartupSim, HandEditedFile,
    testing::Values(
        // A store the file layer cannot read is set aside whole: a fresh install.
        FileCase{"NotJson", "{\"kidou\": 2, \"npa", true, "1回目0"},
        // A value the store cannot hold loses its own key only: the choice stays.
        FileCase{"FractionalLaunchState", R"({"kidou": 1.5, "npa": 1})", false, "1回目0"},
        FileCase{"LaunchStateBeyond32Bits", R"({"kidou": 5000000000, "npa": 1})", false, "1回目0"},
        // A whole number written as a text reads as that number.
        FileCase{"LaunchStateAsText", R"({"kidou": "2", "npa": 1})", false, "2回目以降2"},
        FileCase{"ConsentAsText", R"({"kidou": 2, "npa": "1"})", false, "2回目以降2"},
        FileCase{"ConsentOutOfRange", R"({"kidou": 0, "npa": 7})", false, "1回目0"}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.what; });

}  // namespace
