// The title scene with its start button and network alert, and the
// privacy-policy agreement scene with its buttons.
#include "app/NetCheckScript.h"
#include "app/StartBtnScript.h"
#include "app/StartupWorld.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using startup_testing::GameDocuments;
using startup_testing::liveWithTag;
using startup_testing::runUntilScene;
using startup_testing::TestWorld;

namespace {

using startup_testing::kAbsent;

// The object needs a Sprite whose picture is already set, because the picture is dereferenced to
// get its name.
std::string pictureOf(TestWorld& world, const std::string& name) {
    return world.named(name).component<engine::Sprite>().picture->name;
}

std::unique_ptr<TestWorld> titleScene(std::optional<int> kidou, const std::string& language = "en") {
    auto world = GameDocuments().withRideSceneOrStandIn().world();
    world->device.setLanguage(language);
    if (kidou) world->preferences.setInt("kidou", *kidou);
    world->engine->boot("TitleScene");
    return world;
}

struct TitleLanguage {
    const char* language;
    const char* titlePicture;
    const char* startPicture;
};

void PrintTo(const TitleLanguage& c, std::ostream* os) { *os << c.language; }

class TitleInLanguage : public testing::TestWithParam<TitleLanguage> {};

// The creation numbers fix the order in which the two objects are made, title first. The Korean
// case shows that a language other than Japanese gets the "_e" pictures instead of none.
TEST_P(TitleInLanguage, PutsTheLetteringThenTheStartButtonUnderTheCanvas) {
    auto world = titleScene(1, GetParam().language);
    engine::GameObject& title = world->named("title_name");
    engine::GameObject& start = world->named("start_btn");
    EXPECT_EQ(pictureOf(*world, "title_name"), GetParam().titlePicture);
    EXPECT_EQ(pictureOf(*world, "start_btn"), GetParam().startPicture);
    EXPECT_EQ(title.tag(), "title_moji");
    EXPECT_LT(title.creationNumber(), start.creationNumber());
    EXPECT_EQ(title.parent(), &world->named("Canvas"));
    EXPECT_EQ(start.parent(), &world->named("Canvas"));
}

INSTANTIATE_TEST_SUITE_P(Title, TitleInLanguage,
                         testing::Values(TitleLanguage{"ja", "app_title_name_j", "app_start_btn_j"},
                                         TitleLanguage{"en", "app_title_name_e", "app_start_btn_e"},
                                         TitleLanguage{"ko", "app_title_name_e", "app_start_btn_e"}));

// One launch state before the tap and what the tap must leave behind. savesAdded is a difference,
// not a total, and logLine is compared with the last line logged only.
struct StartCase {
    std::optional<int> kidou;
    int kidouAfter;
    int savesAdded;
    std::string logLine;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "kidou " << (c.kidou ? std::to_string(*c.kidou) : std::string("absent"));
}

class StartButton : public testing::TestWithParam<StartCase> {};

TEST_P(StartButton, LoadsTheRideOnceTheLaunchIsCounted) {
    const StartCase& c = GetParam();
    auto world = titleScene(c.kidou);
    // One frame runs before the saves are counted, so that a save made while the scene starts
    // isn't put down to the tap.
    world->frames(1);
    const int savesBefore = world->events.saves;

    world->engine->tap(world->named("start_btn"));
    // Reading with kAbsent tells a missing key from a stored number, so a tap that failed to write
    // the count can't pass as 0.
    EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), c.kidouAfter);
    EXPECT_EQ(world->events.saves, savesBefore + c.savesAdded);
    EXPECT_EQ(world->events.log.back(), c.logLine);
    EXPECT_EQ(world->named("start_btn").component<trainride::StartBtnScript>().async->sceneName(), "MainScene");
    EXPECT_TRUE(world->named("LoadPanel").activeSelf());
    // No frame has run since the tap, so the three objects can still be found by name and are only
    // marked for destruction. After the scene change this lookup would search another scene.
    for (const char* gone : {"start_btn", "title_name", "Set_menu_title"})
        EXPECT_TRUE(world->named(gone).destroyPending()) << gone;

    // The load is asynchronous: one frame after the tap the title scene must still be the current
    // one. The change then has to come within the ten frames that runUntilScene allows by default.
    world->frames(1);
    EXPECT_EQ(world->scene().name(), "TitleScene") << "the ride scene is still loading";
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
    EXPECT_TRUE(runUntilScene(*world, "MainScene"));
}

// A missing count and a stored 0 both become 1 with one save. From 1 upwards the count stays as it
// is and nothing is saved, so 2 is still 2 after the tap.
INSTANTIATE_TEST_SUITE_P(Title, StartButton,
                         testing::Values(StartCase{{}, 1, 1, "起動回数追加1"}, StartCase{0, 1, 1, "起動回数追加1"},
                                         StartCase{1, 1, 0, "2回目以降1"}, StartCase{2, 2, 0, "2回目以降2"}));

// --- network alert ---

class NetworkAlert : public testing::Test {
protected:
    // A count of 1 makes this a later launch, and the tests begin with the network state
    // untouched.
    void SetUp() override { world = titleScene(1); }

    // Runs frames and notes every alert that has existed meanwhile.
    void run(int count) {
        // The alerts are gathered after each single frame, since one that came and went between
        // two checks would be missed. The set keeps one entry per creation number: an alert that
        // stays for 30 frames counts once, while a new one made after it adds a second entry.
        for (int i = 0; i < count; ++i) {
            world->frames(1);
            for (engine::GameObject* alert : liveWithTag(world->scene(), "netAlt"))
                seen.insert(alert->creationNumber());
        }
    }
    std::size_t showing() { return liveWithTag(world->scene(), "netAlt").size(); }
    // The tests expect 1 here while the offline period has already had its alert, and 0 again once
    // the network is back.
    int ikkai() { return world->named("NetCheck").component<trainride::NetCheckScript>().ikkai; }

    std::unique_ptr<TestWorld> world;
    std::set<std::uint64_t> seen;
};

TEST_F(NetworkAlert, ShowsOncePerOfflinePeriod) {
    run(10);
    EXPECT_TRUE(seen.empty());

    world->device.setOnline(false);
    run(30);
    EXPECT_EQ(showing(), 1u);
    EXPECT_EQ(world->named("netAlt").parent(), &world->named("Canvas"));

    world->device.setOnline(true);
    // Going online has to remove the alert and also reset ikkai; without the reset the next
    // offline period would show nothing.
    run(2);
    EXPECT_EQ(showing(), 0u);
    EXPECT_EQ(ikkai(), 0);

    world->device.setOnline(false);
    run(30);
    EXPECT_EQ(showing(), 1u);
    EXPECT_EQ(seen.size(), 2u) << "two offline periods, two alerts";
}

// The alert's absence alone must not bring up a new one. What counts is ikkai, which stays at 1
// until the device has been online.
TEST_F(NetworkAlert, RemovedByOtherMeansStaysAwayUntilTheNetworkHasComeBack) {
    world->device.setOnline(false);
    run(5);
    // The alert is destroyed directly through the scene, without any change of network state, and
    // 60 more offline frames must not replace it.
    world->scene().destroy(world->scene().objectWithTag("netAlt"));
    run(60);
    EXPECT_EQ(showing(), 0u);
    EXPECT_EQ(ikkai(), 1);

    world->device.setOnline(true);
    // A single online frame is enough to end the offline period, so the alert that follows is the
    // second one in seen.
    run(1);
    world->device.setOnline(false);
    run(5);
    EXPECT_EQ(showing(), 1u);
    EXPECT_EQ(seen.size(), 2u);
}

// --- agreement scene ---

std::unique_ptr<TestWorld> agreementScene(std::optional<int> kidou, engine::PlatformKind platform,
                                          bool forceTest = false, const std::string& language = "en") {
    GameDocuments documents;
    // The switch has to be set before world() is called, because that turns the documents into
    // text for the new world. It is written for false as well, so the tests don't depend on the
    // value stored in the asset.
    documents.set("PP_controller_Script", "ForceTest", forceTest);
    auto world = documents.world();
    world->device.setPlatform(platform);
    world->device.setLanguage(language);
    if (kidou) world->preferences.setInt("kidou", *kidou);
    world->engine->boot("AgreementScene");
    return world;
}

// Passing through this scene must leave the count alone: 1 is still 1 and 2 is still 2 once the
// title is reached. The pop-up and the log are checked before any frame runs, so the decision has
// to be made during boot.
TEST(Agreement, LaterLaunchesGoStraightToTheTitle) {
    for (int kidou : {1, 2}) {
        auto world = agreementScene(kidou, engine::PlatformKind::Android);
        EXPECT_TRUE(liveWithTag(world->scene(), "pp_popup").empty());
        EXPECT_EQ(world->events.log.back(), "2回目以降" + std::to_string(kidou));
        EXPECT_TRUE(world->named("LoadPanel").activeSelf());
        EXPECT_TRUE(runUntilScene(*world, "TitleScene"));
        EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), kidou);
    }
}

TEST(Agreement, TheFirstStartShowsThePopUpAndCountsTheLaunch) {
    auto world = agreementScene({}, engine::PlatformKind::Android);
    EXPECT_EQ(liveWithTag(world->scene(), "pp_popup").size(), 1u);
    EXPECT_EQ(pictureOf(*world, "agree_btn"), "app_agree_e");
    // Only the last three lines are compared, so earlier start-up lines don't matter. The missing
    // count is logged as 0 first and as 1 after it has been raised, which fixes the order of
    // reading and counting.
    const std::vector<std::string> tail(world->events.log.end() - 3, world->events.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"日本語以外", "1回目0", "起動回数追加1"}));
    EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), 1);
    EXPECT_EQ(world->events.saves, 1);
}

TEST(Agreement, TheTestModeShowsThePopUpOnEveryStartAndLeavesTheLaunchStateAlone) {
    for (std::optional<int> kidou : {std::optional<int>{}, std::optional<int>{2}}) {
        auto world = agreementScene(kidou, engine::PlatformKind::Android, true);
        for (int start = 0; start < 2; ++start) {
            if (start > 0) {
                // The second start runs in the same world after a relaunch, so a count or save
                // left by the first start would show up here.
                world->relaunch();
                world->engine->boot("AgreementScene");
            }
            EXPECT_EQ(liveWithTag(world->scene(), "pp_popup").size(), 1u);
            // For the case without a count the expected value is kAbsent itself: the key must
            // still be unwritten, not merely 0.
            EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), kidou.value_or(kAbsent));
            EXPECT_EQ(world->events.saves, 0);
        }
    }
}

// One button tapped on one platform. log is the complete list of lines the tap may write, so an
// empty list demands silence.
struct AgreeCase {
    const char* what;
    engine::PlatformKind platform;
    const char* button;
    bool goesOn;
    std::vector<std::string> log;
};

void PrintTo(const AgreeCase& c, std::ostream* os) { *os << c.what; }

class AgreementButtons : public testing::TestWithParam<AgreeCase> {};

TEST_P(AgreementButtons, GoOnOrStay) {
    const AgreeCase& c = GetParam();
    auto world = agreementScene({}, c.platform);
    world->frames(1);
    // Clearing the log leaves only what the tap writes, which allows the whole list to be compared
    // instead of its end.
    world->events.log.clear();
    engine::GameObject& button = world->named(c.button);

    world->engine->tap(button);
    EXPECT_EQ(world->events.log, c.log);
    if (c.goesOn) {
        EXPECT_TRUE(world->named("LoadPanel").activeSelf());
        EXPECT_TRUE(runUntilScene(*world, "TitleScene"));
    } else {
        EXPECT_FALSE(button.activeSelf()) << "the agree button hides itself";
        // Thirty frames are three times what runUntilScene grants the other cases, so a delayed
        // scene change would be caught. The button has to be hidden but not destroyed.
        world->frames(30);
        EXPECT_EQ(world->scene().name(), "AgreementScene");
        EXPECT_FALSE(world->named("LoadPanel").activeSelf());
        EXPECT_FALSE(button.destroyPending());
    }
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// Only the agree button on iOS keeps the player in the scene; the understand button goes on there.
// The desktop logs the same line as Android, and the editor goes on without logging. The lambda
// uses the case text as the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Agreement, AgreementButtons,
    testing::Values(
        AgreeCase{"AgreeOnAndroid", engine::PlatformKind::Android, "agree_btn", true, {"androidだにゃー"}},
        AgreeCase{"AgreeOnTheDesktop", engine::PlatformKind::Other, "agree_btn", true, {"androidだにゃー"}},
        AgreeCase{"AgreeInTheEditor", engine::PlatformKind::Editor, "agree_btn", true, {}},
        AgreeCase{"AgreeOnIos", engine::PlatformKind::IOS, "agree_btn", false, {"iOSだにゃー"}},
        AgreeCase{"UnderstandOnIos", engine::PlatformKind::IOS, "understand_btn", true, {"androidだにゃー"}},
        AgreeCase{"UnderstandOnAndroid", engine::PlatformKind::Android, "understand_btn", true,
                  {"androidだにゃー"}}),
    [](const testing::TestParamInfo<AgreeCase>& info) { return info.param.what; });

// The device language ends up as the hl value of both addresses, and the pages must open in the
// order of the taps.
TEST(Agreement, PolicyPageButtonsOpenTheAdsServicePages) {
    for (const char* language : {"ja", "en"}) {
        auto world = agreementScene({}, engine::PlatformKind::Android, false, language);
        world->engine->tap(world->named("pplink1"));
        world->engine->tap(world->named("pplink2"));
        const std::string hl = language;
        EXPECT_EQ(world->links.opened,
                  (std::vector<std::string>{"https://policies.google.com/technologies/ads?hl=" + hl,
                                            "https://policies.google.com/privacy?hl=" + hl}));
        EXPECT_EQ(liveWithTag(world->scene(), "pp_popup").size(), 1u) << "the pop-up stays";
    }
}

}  // namespace
