// The ride's rising buttons as the sets ship them: each acts on one tap
// only, stands still while the train stands and still takes a tap there,
// rises with the train and goes above y 10; what each kind does; the
// generator of the next set.
#include "ride/SceneryWorld.h"

#include "ride/BTN_seisei.h"
#include "ride/BgCange_BTN.h"
#include "ride/BgCange_BTN_test.h"
#include "ride/tunnel_BTN.h"

#include <gtest/gtest.h>

namespace {

using namespace ride_testing;

// The first live button carrying the component.
engine::GameObject& buttonOf(RideWorld& r, std::string_view component) {
    // A destroyed button stays among the children until the end of its frame, so those already
    // marked are passed over.
    for (engine::GameObject* child : r.world->named("Canvas").children())
        if (!child->destroyPending() && child->componentOfType(component)) return *child;
    // Throwing instead of returning null lets the tests use the result as a reference without a
    // check of their own.
    throw engine::MissingObject("no live button with " + std::string(component));
}

int countPrefixed(RideWorld& r, const std::string& prefix) {
    int n = 0;
    // Searching for the prefix backwards from position 0 can only match at the very start of the
    // name, so this is a "starts with" test.
    for (const auto& o : r.world->scene().objects()) n += !o->destroyPending() && o->name().rfind(prefix, 0) == 0;
    return n;
}

// Switching a train shows in the log as a line that starts with one of these three texts; counting
// such lines tells how often a train button has acted.
int trainSwitches(RideWorld& r) {
    int n = 0;
    for (const auto& line : r.world->events.log)
        n += line.rfind("1回目", 0) == 0 || line.rfind("2回目", 0) == 0 || line.rfind("3回目", 0) == 0;
    return n;
}

struct KindCase {
    const char* component;
    const char* clip;
    // Compared before and after the taps, so whatever the scene already holds does not matter.
    int (*acts)(RideWorld&);  // how many times the button's act has happened
};

// The train buttons are judged by the log, the others by the objects they make. The horn button
// makes nothing but its sound, so its count stays 0.
const KindCase kKinds[] = {
    {"zairaisen_BTN", "kirakirarinn", trainSwitches},
    {"shinkansen_BTN", "shinkansen_se", trainSwitches},
    {"Linear_BTN", "shinkansen_se", trainSwitches},
    {"SL_BTN", "sl_kiteki", trainSwitches},
    {"keiteki_BTN", "horn", [](RideWorld&) { return 0; }},
    {"BgCange_BTN", "horn", [](RideWorld& r) { return int(liveNamed(r, "bgchange").size()); }},
    {"Fumikiri_BTN", "kankan", [](RideWorld& r) { return countPrefixed(r, "fumikiri_"); }},
    {"Item_BTN", "kirakirarinn", [](RideWorld& r) { return countPrefixed(r, "item_"); }},
    {"tunnel_BTN", "kirakirarinn", [](RideWorld& r) { return countPrefixed(r, "tunnel_"); }},
    {"Eki_BTN", "pinpon", [](RideWorld& r) { return int(liveNamed(r, "Eki").size()); }},
};

// GoogleTest finds this by argument type and prints the component's name for a case in place of
// its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.component; }

class RideButton : public testing::TestWithParam<KindCase> {};

TEST_P(RideButton, StandsStillWhileTheTrainStandsAndActsOnOneTapOnly) {
    const KindCase& c = GetParam();
    RideWorld r;  // master-controller mode, the lever in neutral: speed 0
    engine::GameObject& button = buttonOf(r, c.component);
    const engine::Vec3 placed = button.position();
    r.frames(60);
    EXPECT_EQ(button.position(), placed);
    const int before = c.acts(r);
    r.world->engine->tap(button);
    // The second tap comes before any frame has run, so the button must have marked itself as used
    // during the first.
    r.world->engine->tap(button);
    EXPECT_EQ(r.count(std::string(c.clip) + "@" + button.name()), 1);
    EXPECT_EQ(c.acts(r), before + (std::string(c.component) == "keiteki_BTN" ? 0 : 1));
    EXPECT_TRUE(button.component<engine::Animator>().getBool("tap"));
    // Runs one frame after the double tap, so that faults from work left for the next frame are
    // caught too.
    r.frames(1);
    EXPECT_TRUE(r.world->events.faults.empty()) << r.world->events.faults.front();
}

TEST_P(RideButton, RisesWithTheTrainAndGoesAboveTenEvenUntapped) {
    const KindCase& c = GetParam();
    RideWorld r;
    // A reference that turns false once its object is destroyed. A plain C++ reference would
    // dangle at the final check.
    engine::ObjectRef button(&buttonOf(r, c.component));
    r.ride().speed_densha = 2;  // the lever in neutral keeps it
    const float y = button->position().y;
    r.frames(1, 0.5);
    // A button rises by 0.3 * speed * frame time: 0.3 * 2 * 0.5 = 0.3 in this one long frame.
    EXPECT_NEAR(button->position().y, y + 0.3f * 2 * 0.5f, 1e-4);
    const engine::Vec3 p = button->position();
    // A normal frame at speed 2 adds 0.01, so 9.995 becomes 10.005, just above the height at which
    // the button is removed.
    button->setPosition({p.x, 9.995f, p.z});
    r.frames(1);
    EXPECT_FALSE(button);
}

INSTANTIATE_TEST_SUITE_P(RideButtons, RideButton, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.component); });

TEST(RideButton, ATappedButtonGoesOnRising) {
    RideWorld r;
    toAutomatic(r);
    engine::GameObject& button = buttonOf(r, "keiteki_BTN");
    r.world->engine->tap(button);
    const float y = button.position().y;
    r.frames(10);
    EXPECT_GT(button.position().y, y);
}

TEST(RideButton, ATrainButtonInAutomaticModeRunsItsTypeAtItsSpeed) {
    RideWorld r;
    toAutomatic(r);
    r.world->engine->tap(buttonOf(r, "shinkansen_BTN"));
    // Automatic mode starts at speed 2, so 6 can only come from the tapped button. The second tap
    // brings it back to 2.
    EXPECT_EQ(r.ride().speed_densha, 6);
    r.world->engine->tap(buttonOf(r, "SL_BTN"));
    EXPECT_EQ(r.ride().speed_densha, 2);
}

// --- the background button ---

TEST(BackgroundButton, DrawsANewBackgroundSendsTheMoverAndPutsTheTrainBackToSize) {
    RideWorld r;
    r.tagged("densha_0").setLocalScale({0.04f, 0.04f, 0});
    engine::GameObject& button = buttonOf(r, "BgCange_BTN");
    // A copy of the engine's generator: drawing from it foretells the next two numbers and leaves
    // the engine's own sequence where it was.
    engine::Random probe = r.world->engine->random();
    const int first = probe.range(0, 8);
    const int second = probe.range(0, 8);
    r.ride().bg_kirikae = first;  // the draw repeats the background in force: drawn once more
    r.world->engine->tap(button);
    EXPECT_EQ(r.ride().bg_kirikae, second);
    // The button keeps its first draw in bg_serect even though the ride takes the second one.
    EXPECT_EQ(button.component<trainride::BgCange_BTN>().bg_serect, first);
    EXPECT_EQ(r.ride().tunnel_set, 1);
    EXPECT_EQ(liveNamed(r, "bgchange").size(), 1u);
    EXPECT_EQ(r.tagged("densha_0").localScale(), (engine::Vec3{0.01562f, 0.01562f, 0}));
    // Tapped again: nothing, and the scenery flag is left alone.
    r.ride().tunnel_set = 0;
    r.world->engine->tap(button);
    EXPECT_EQ(r.ride().tunnel_set, 0);
    EXPECT_EQ(liveNamed(r, "bgchange").size(), 1u);
    EXPECT_EQ(r.count("horn@" + button.name()), 1);
}

TEST(BackgroundTestButton, ChangesToThePresetBackgroundOnEveryTapAndStaysPut) {
    RideWorld r;
    // The train runs at 2, so an ordinary rising button would move during the 30 frames below;
    // this one must not.
    toAutomatic(r);
    engine::GameObject& button =
        r.world->scene().instantiate(templateNamed(r, "ride_btn_bgchange_test"), r.world->named("Canvas"));
    auto& test = button.component<trainride::BgCange_BTN_test>();
    test.ForceTest = true;
    test.bg_shitei = 6;
    r.frames(1);
    const float y = button.position().y;
    r.world->engine->tap(button);
    r.world->engine->tap(button);
    EXPECT_EQ(r.ride().bg_kirikae, 6);
    EXPECT_EQ(liveNamed(r, "bgchange").size(), 2u) << "no once-only guard";
    EXPECT_EQ(r.count("horn@" + button.name()), 0) << "a forced change is silent";
    EXPECT_EQ(r.ride().tunnel_set, 0);
    r.frames(30);
    EXPECT_EQ(button.position().y, y);
    // With ForceTest off the same button sounds its horn on a tap, which shows that the silence
    // before came from the flag.
    test.ForceTest = false;
    r.world->engine->tap(button);
    EXPECT_EQ(r.count("horn@" + button.name()), 1);
}

// --- level crossings, items and tunnels ---

struct PlaceCase {
    const char* component;
    const char* madePrefix;
    const char* templatePrefix;  // one template per background, index = background
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.component; }

class SceneryForTheBackground : public testing::TestWithParam<PlaceCase> {};

TEST_P(SceneryForTheBackground, IsTheOneOfTheBackgroundInForceAtTheTap) {
    const PlaceCase& c = GetParam();
    for (int bg : {0, 5, 7}) {
        RideWorld r;
        r.ride().bg_kirikae = bg;
        r.world->engine->tap(buttonOf(r, c.component));
        // The background changes after the tap but before the frame, so scenery chosen late would
        // come from the wrong one. For 7 the remainder brings the next background round to 0.
        r.ride().bg_kirikae = (bg + 1) % 8;  // whatever comes afterwards
        r.frames(1);
        std::vector<std::string> made;
        for (const auto& o : r.world->scene().objects())
            if (o->name().rfind(c.madePrefix, 0) == 0) made.push_back(o->name());
        ASSERT_EQ(made.size(), 1u) << c.component;
        // The template is looked up by its prefix and background number, for instance ride_item_5,
        // and the object made must bear the name written in that template.
        EXPECT_EQ(made[0], templateNamed(r, c.templatePrefix + std::to_string(bg)).get()->name);
    }
}

INSTANTIATE_TEST_SUITE_P(RideButtons, SceneryForTheBackground,
                         testing::Values(PlaceCase{"Fumikiri_BTN", "fumikiri_", "ride_fumikiri_"},
                                         PlaceCase{"Item_BTN", "item_", "ride_item_"},
                                         PlaceCase{"tunnel_BTN", "tunnel_", "ride_tunnel_"}),
                         [](const auto& info) { return std::string(info.param.component); });

TEST(TunnelButton, PutsTheTrainBackToSizeAtOnceAndMarksASceneryChange) {
    RideWorld r;
    r.tagged("densha_0").setLocalScale({0.04f, 0.04f, 0});
    r.world->engine->tap(buttonOf(r, "tunnel_BTN"));
    // No frame runs after the tap, so the size has to be set by the button itself.
    EXPECT_EQ(r.tagged("densha_0").localScale(), (engine::Vec3{0.01562f, 0.01562f, 0}));
    EXPECT_EQ(r.ride().tunnel_set, 1);
}

// --- the generator of the next set ---

TEST(ButtonGenerator, MakesTheNextSetOnceWhenItFirstRisesAboveOne) {
    RideWorld r;
    auto generators = liveWith<trainride::BTN_seisei>(r);
    ASSERT_EQ(generators.size(), 1u) << "one generator a set";
    engine::GameObject& carrier = generators[0]->gameObject();
    EXPECT_NE(carrier.getComponent<trainride::RisingButton>(), nullptr) << "it rides on a rising button";
    const engine::Vec3 p = carrier.position();
    // Starts 0.5 below the trigger height. Ten frames of 0.01 bring it to 0.6, still too low, and
    // about 40 more take it past 1, well within the limit of 100.
    carrier.setPosition({p.x, 0.5f, p.z});
    r.ride().speed_densha = 2;  // 0.01 a frame
    r.frames(10);
    EXPECT_EQ(liveNamed(r, "btn_00").size(), 1u) << "not yet above 1";
    EXPECT_TRUE(runUntil(r, [&] { return carrier.position().y > 1; }, 100));
    // One more frame lets the generator see the new height, in case it looked before the button
    // was moved.
    r.frames(1);
    EXPECT_EQ(liveNamed(r, "btn_00").size(), 2u);
    EXPECT_EQ(liveWith<trainride::BTN_seisei>(r).size(), 2u);
    std::size_t most = 0;
    // The carrier has about 9 units left to climb, some 900 frames at 0.01, so it is gone before
    // the loop ends. The highest count is kept along the way because a count at the end alone
    // would miss an extra set that came and went.
    for (int i = 0; i < 1000; ++i) {  // up to y 10 and away
        r.frames(1);
        most = std::max(most, liveWith<trainride::BTN_seisei>(r).size());
    }
    EXPECT_EQ(most, 2u) << "it fired once: no third set";
    EXPECT_EQ(liveWith<trainride::BTN_seisei>(r).size(), 1u) << "its carrier went above 10";
}

}  // namespace
