// The intro's route by platform and launch state, the shared scene change
// behind the loading panel, and what the start-up does with stored values
// that no build of the game writes.
#include "app/intro_controller_Script.h"
#include "app/StartBtnScript.h"
#include "app/StartupWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <variant>

using startup_testing::GameDocuments;
using startup_testing::runUntilScene;
using startup_testing::TestWorld;

namespace {

using startup_testing::kAbsent;

struct RouteCase {
    const char* what;
    engine::PlatformKind platform;
    // Empty means that nothing is stored before the boot, which differs from a stored 0.
    std::optional<int> storedKidou;
    bool forceTest;
    std::vector<std::string> log;
    std::string nextScene;  // empty: the intro takes no route
    int kidouAfter;         // kAbsent: never written
    // Saves made by the end of the boot: 1 where the case writes the launch state, 0 where it only
    // reads it or leaves it alone.
    int saves;
};

// GoogleTest finds this by its name and argument types, and prints the label in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.what; }

class IntroRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(IntroRoute, FollowsPlatformAndLaunchState) {
    const RouteCase& c = GetParam();
    GameDocuments documents;
    // Set in the documents before the world is made from them, since the component gets its fields
    // from the scene data.
    documents.set("intro_controller_Script", "ForceTest", c.forceTest);
    auto world = documents.world();
    // Platform and launch state must be in place before the boot: the intro reads both during it,
    // and the log is compared without a frame in between.
    world->device.setPlatform(c.platform);
    if (c.storedKidou) world->preferences.setInt("kidou", *c.storedKidou);

    world->engine->boot();
    // The route is already chosen here, but the scene changes only in later frames, so the intro
    // is still the current scene.
    EXPECT_EQ(world->scene().name(), "IntroScene");
    EXPECT_EQ(world->events.log, c.log) << "the intro's debug lines, in order";
    // kAbsent is the fallback for a key without a value, so a launch state that was not written
    // can be told from the 0 that test mode stores.
    EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), c.kidouAfter);
    EXPECT_EQ(world->events.saves, c.saves);

    // More than the two frames the scene change takes, so an intro that took a route has left by
    // now and one that did not has had time to show it.
    world->frames(5);
    if (c.nextScene.empty()) {
        EXPECT_EQ(world->scene().name(), "IntroScene");
        EXPECT_NE(world->scene().findByName("IntroController"), nullptr) << "no route: the intro stays as it is";
        EXPECT_FALSE(world->named("LoadPanel").activeSelf());
    } else {
        EXPECT_EQ(world->scene().name(), c.nextScene);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// The first line ends with the value read (0), the second with the value stored (1). The platform
// line comes last, after the launch has been counted.
const std::vector<std::string> kFirstLaunchAndroid = {"1回目0", "起動回数追加1", "androidだにゃー"};

// A launch state of 0 or none leads to GDPR and is counted: nothing stored on Android gives
// "1回目0", then 1 with one save. With 2 stored the line is "2回目以降2", the title follows and nothing
// is saved. Test mode is decided before the platform, so iOS with 1 stored still ends at 0, one
// save and GDPR, while iOS without it takes no route.
INSTANTIATE_TEST_SUITE_P(
    Startup, IntroRoute,
    testing::Values(
        RouteCase{"AndroidFreshInstall", engine::PlatformKind::Android, {}, false, kFirstLaunchAndroid, "GDPR", 1, 1},
        RouteCase{"DesktopTakesTheAndroidRoute", engine::PlatformKind::Other, {}, false, kFirstLaunchAndroid, "GDPR",
                  1, 1},
        RouteCase{"EditorFreshInstall", engine::PlatformKind::Editor, {}, false, {"1回目0", "起動回数追加1"}, "GDPR", 1,
                  1},
        RouteCase{"AndroidSecondLaunch", engine::PlatformKind::Android, 1, false, {"2回目以降1", "androidだにゃー"},
                  "TitleScene", 1, 0},
        RouteCase{"AndroidAfterTheFirstRide", engine::PlatformKind::Android, 2, false,
                  {"2回目以降2", "androidだにゃー"}, "TitleScene", 2, 0},
        RouteCase{"EditorSecondLaunch", engine::PlatformKind::Editor, 2, false, {"2回目以降2"}, "TitleScene", 2, 0},
        RouteCase{"IosFreshInstallTakesNoRoute", engine::PlatformKind::IOS, {}, false, {"iOSだにゃー"}, "", kAbsent,
                  0},
        RouteCase{"IosLeavesTheLaunchStateAlone", engine::PlatformKind::IOS, 2, false, {"iOSだにゃー"}, "", 2, 0},
        RouteCase{"TestModeOnAndroid", engine::PlatformKind::Android, 2, true, {"テストモードで起動"}, "GDPR", 0, 1},
        RouteCase{"TestModeComesBeforeTheIosBranch", engine::PlatformKind::IOS, 1, true, {"テストモードで起動"},
                  "GDPR", 0, 1},
        RouteCase{"TestModeInTheEditor", engine::PlatformKind::Editor, {}, true, {"テストモードで起動"}, "GDPR", 0,
                  1}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.what; });

// Reports every save of the store to the test, which looks at the game's
// state at that moment.
class WatchedStore final : public engine::Preferences {
public:
    // Keeps a reference to the inner store, which has to outlive this one.
    WatchedStore(engine::Preferences& inner, std::function<void()> onSave)
        : inner_(inner), onSave_(std::move(onSave)) {}
    std::int32_t getInt(std::string_view k, std::int32_t d) const override { return inner_.getInt(k, d); }
    void setInt(std::string_view k, std::int32_t v) override { inner_.setInt(k, v); }
    std::string getText(std::string_view k, std::string_view d) const override { return inner_.getText(k, d); }
    void setText(std::string_view k, std::string_view v) override { inner_.setText(k, v); }
    void save() override {
        // The inner store saves first, so the callback sees the game at a moment when the values
        // are already written.
        inner_.save();
        onSave_();
    }
    std::vector<engine::PreferenceEntry> entries() const override { return inner_.entries(); }

private:
    engine::Preferences& inner_;
    std::function<void()> onSave_;
};

TEST(Startup, TheFirstLaunchIsSavedBeforeTheConsentSceneStartsLoading) {
    auto world = GameDocuments().world();
    // One entry for each save, so comparing with {false} checks two things: there was exactly one
    // save, and no load had been asked for by then.
    std::vector<bool> loadAskedAtSave;
    WatchedStore store(world->preferences, [&] {
        // Looked up inside the callback, because the intro object exists only once the boot has
        // created the scene.
        auto& intro = world->named("IntroController").component<trainride::intro_controller_Script>();
        loadAskedAtSave.push_back(intro.async != nullptr);
    });
    // The watched store takes the place of the world's preferences; the other services are the
    // world's own, with the device filling the first two places.
    engine::EngineServices services{world->device, world->device,     store,         world->audio,
                                    world->links,  world->ads,        world->mainThread, world->events};
    // Replaces the engine before anything has booted, so the whole start-up runs against the
    // watched store.
    world->engine = std::make_unique<engine::Engine>(world->assets_, world->registry_, services);

    world->engine->boot();
    EXPECT_EQ(loadAskedAtSave, std::vector<bool>{false});
    auto& intro = world->named("IntroController").component<trainride::intro_controller_Script>();
    ASSERT_NE(intro.async, nullptr);
    EXPECT_EQ(intro.async->sceneName(), "GDPR");
    // Read from the inner store, which shows that the wrapper passed the write on.
    EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), 1);
}

TEST(Startup, TheSceneChangeShowsThePanelRemovesItsOwnerAndKeepsThePanelUntilTheNextScene) {
    auto world = GameDocuments().world();
    world->engine->boot();
    EXPECT_TRUE(world->named("LoadPanel").activeSelf());
    // Only marked at this point: the object can still be found by name until the next frame
    // removes it.
    EXPECT_TRUE(world->named("IntroController").destroyPending());

    world->frames(1);
    EXPECT_EQ(world->scene().name(), "IntroScene") << "the load takes a frame more than the owner";
    EXPECT_EQ(world->scene().findByName("IntroController"), nullptr);
    EXPECT_TRUE(world->named("LoadPanel").activeSelf());
    // The load must not depend on the routine that began it, or removing the owner would leave the
    // game behind the panel.
    EXPECT_EQ(world->scene().routines().size(), 0u) << "the routine ends with its owner; the load goes on";

    world->frames(1);
    EXPECT_EQ(world->scene().name(), "GDPR");
    // The name is looked up in the current scene, so this is GDPR's panel and not the one shown in
    // the intro.
    EXPECT_FALSE(world->named("LoadPanel").activeSelf()) << "the new scene's panel is hidden again";
}

// The scene has a canvas but no LoadPanel. The intro must fail before it counts the launch: one
// fault that names the panel, no "kidou" stored, and no scene change after three frames.
TEST(Startup, WithoutALoadingPanelTheIntroStopsBeforeTakingARoute) {
    GameDocuments documents;
    documents.add("test/bare_intro.json", R"({"scene": {"name": "BareIntro", "index": 70, "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}]},
        {"name": "IntroController", "components": [{"type": "intro_controller_Script"}]}]}})");
    auto world = documents.world();
    world->engine->boot("BareIntro");
    world->frames(3);
    EXPECT_EQ(world->scene().name(), "BareIntro");
    EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), kAbsent);
    ASSERT_EQ(world->events.faults.size(), 1u);
    EXPECT_NE(world->events.faults[0].find("LoadPanel"), std::string::npos);
}

// --- stored values that no writer of the game stores ---

using Stored = std::variant<int, std::string>;

struct OddValueCase {
    const char* what;
    // Key and value pairs, stored in this order before the boot.
    std::vector<std::pair<std::string, Stored>> stored;
    std::vector<std::string> scenes;  // the scenes visited up to the title scene
    bool consentAsked;
    int kidouAtTitle;
};

void PrintTo(const OddValueCase& c, std::ostream* os) { *os << c.what; }

class OddStoredValues : public testing::TestWithParam<OddValueCase> {};

// The type held in the variant picks the setter, so a case can put a text under a key that the
// game reads as a number.
void leave(engine::Preferences& store, const std::string& key, const Stored& value) {
    if (const int* number = std::get_if<int>(&value)) store.setInt(key, *number);
    else store.setText(key, std::get<std::string>(value));
    store.save();
}

TEST_P(OddStoredValues, NeverStopTheStartUp) {
    const OddValueCase& c = GetParam();
    // The test goes on past the title, so it needs a MainScene to arrive in even when the real one
    // is not there.
    auto world = GameDocuments().withRideSceneOrStandIn().world();
    for (const auto& [key, value] : c.stored) leave(world->preferences, key, value);

    world->engine->boot();
    bool consentAsked = false;
    // The limit turns a start-up that hangs into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 200 && world->scene().name() != "TitleScene"; ++frame) {
        world->frames(1);
        // Null in scenes without the panel. The choice is tapped as soon as the panel is active,
        // since GDPR would otherwise wait for it.
        engine::GameObject* panel = world->scene().findByName("ConsentPanel_e");
        if (panel && panel->activeSelf()) {
            consentAsked = true;
            world->engine->tap(*panel->findChild("accept_btn"));
        }
    }
    // The cases list only what came before the title. If the loop ran out elsewhere, this drops
    // that scene, and the check for TitleScene still fails.
    world->events.scenes.pop_back();  // the title scene itself
    EXPECT_EQ(world->events.scenes, c.scenes);
    EXPECT_EQ(consentAsked, c.consentAsked);
    ASSERT_EQ(world->scene().name(), "TitleScene");
    EXPECT_EQ(world->preferences.getInt("kidou", kAbsent), c.kidouAtTitle);

    world->frames(1);
    world->engine->tap(world->named("start_btn"));
    EXPECT_TRUE(runUntilScene(*world, "MainScene"));
    EXPECT_NE(world->preferences.getInt("kidou", kAbsent), 0) << "the ride always finds a counted launch";
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// The consent cases store no "kidou", so they run as a first launch: through GDPR, with 1 at the
// title. In the last case 7 counts as a later launch, which skips GDPR, so the odd consent value
// brings up no panel.
INSTANTIATE_TEST_SUITE_P(
    Startup, OddStoredValues,
    testing::Values(
        // A launch state outside 0 to 2 counts as a later launch, and the
        // start button leaves it as it is.
        OddValueCase{"KidouMinusOne", {{"kidou", -1}}, {"IntroScene"}, false, -1},
        OddValueCase{"KidouThree", {{"kidou", 3}}, {"IntroScene"}, false, 3},
        OddValueCase{"KidouLargest", {{"kidou", INT_MAX}}, {"IntroScene"}, false, INT_MAX},
        OddValueCase{"KidouSmallest", {{"kidou", INT_MIN}}, {"IntroScene"}, false, INT_MIN},
        // A text where a number belongs reads as absent: a first launch.
        OddValueCase{"KidouAsText", {{"kidou", std::string("two")}}, {"IntroScene", "GDPR"}, true, 1},
        // Any stored consent but -1 counts as a choice: the panel is not shown.
        OddValueCase{"NpaMinusTwo", {{"npa", -2}}, {"IntroScene", "GDPR"}, false, 1},
        OddValueCase{"NpaTwo", {{"npa", 2}}, {"IntroScene", "GDPR"}, false, 1},
        OddValueCase{"NpaSmallest", {{"npa", INT_MIN}}, {"IntroScene", "GDPR"}, false, 1},
        OddValueCase{"NpaAsTextIsAskedAgain", {{"npa", std::string("yes")}}, {"IntroScene", "GDPR"}, true, 1},
        OddValueCase{"BothOddOnALaterLaunch", {{"kidou", 7}, {"npa", 9}}, {"IntroScene"}, false, 7}),
    [](const testing::TestParamInfo<OddValueCase>& info) { return info.param.what; });

}  // namespace
