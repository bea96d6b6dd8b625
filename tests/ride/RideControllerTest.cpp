// The ride controller in the ride scene as shipped: the start of a ride, the
// status line, automatic cruising, the speed gauge, the scrolling landscape
// and the train's animation.
#include "ride/RideWorld.h"

#include "platform/Canvas.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using ride_testing::RideWorld;
using trainride::GameControllerScript;

// Builds the line a test expects. Speed comes in as text so that each test fixes its exact digits;
// std::to_string on a float would give 0.005000 where 0.005 is wanted. No slash stands between the
// hold value and 速度.
std::string status(int train, const std::string& mode, int bg, int hold, const std::string& speed) {
    return "在来線：83/新幹線：38/電車指定：" + std::to_string(train) + "/マスコン：" + mode + "/BG：" +
           std::to_string(bg) + "/出発進行：" + std::to_string(hold) + "速度：" + speed;
}

std::string statusText(RideWorld& r) {
    return r.world->named("Test_Text").component<engine::Text>().text;
}

// --- the start of a ride ---

TEST(RideStart, BeginsInMasterControllerModeWithAConventionalTrainStanding) {
    RideWorld r;
    r.frames(1);
    GameControllerScript& ride = r.ride();
    EXPECT_EQ(ride.mascon_mode, 1);
    EXPECT_EQ(r.button().mascon_mode, 1);
    EXPECT_EQ(ride.speed_densha, 0);
    EXPECT_NE(r.world->scene().findWithTag("howto"), nullptr);
    EXPECT_NE(r.world->scene().findWithTag("mascon_btn"), nullptr);
    EXPECT_EQ(r.count("bell@BgController"), 1);

    engine::GameObject& train = r.tagged("densha_0");
    char name[32];
    // The train is found by its tag, whichever one was drawn, and its name is rebuilt from the
    // drawn number: 7 gives ride_zairaisen_07.
    std::snprintf(name, sizeof name, "ride_zairaisen_%02d", ride.densha_shitei);
    EXPECT_EQ(train.name(), name) << "a ride always begins with a conventional-line train";
    EXPECT_EQ(train.position(), (engine::Vec3{0.9f, -0.8f, 32.5f}));
    EXPECT_EQ(ride.densha_serect, ride.densha_shitei);
    EXPECT_EQ(statusText(r), status(ride.densha_shitei, "1", 0, 0, "0"));
    // A new train pops in a little larger, then settles to its size on the track.
    r.frames(2, 0.05);
    EXPECT_EQ(train.localScale(), (engine::Vec3{0.01562f, 0.01562f, 0}));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(r.world->events.faults.empty()) << r.world->events.faults.front();
}

TEST(RideStart, TheFirstTrainIsDrawnFromAllConventionalTrains) {
    RideWorld r;
    std::set<int> drawn;
    // Fixed seeds make the 40 draws the same on every run. Each boot builds the scene anew, so the
    // controller is looked up again after it rather than kept in a reference.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        r.world->engine->random().reseed(seed);
        r.world->engine->boot("MainScene");
        drawn.insert(r.ride().densha_shitei);
        EXPECT_LT(r.ride().densha_shitei, 83);
        EXPECT_GE(r.ride().densha_shitei, 0);
    }
    // Forty even draws from 83 give about 32 different trains on average, so more than 20 leaves
    // room for repeats but still catches a draw stuck in a small range.
    EXPECT_GT(drawn.size(), 20u);
}

TEST(RideStart, LaysOutTheStationTheLandscapeAndTheButtons) {
    RideWorld r;
    engine::Scene& scene = r.world->scene();
    EXPECT_EQ(scene.objectNamed("Ekisha").position(), (engine::Vec3{2, -1.708f, 37}));

    struct Layer {
        const char* tag1;
        const char* tag2;
        float y, z;
    };
    // Depth falls from 60 to 25 through the list. The sky at 65 lies beyond them all, and the
    // train at 32.5 runs between bg00 at 35 and fb01 at 30.
    for (const Layer& l : {Layer{"bg05_1", "bg05_2", 0.6f, 60}, Layer{"bg04_1", "bg04_2", -0.74f, 55},
                           Layer{"bg03_1", "bg03_2", -0.74f, 50}, Layer{"bg02_1", "bg02_2", -0.74f, 45},
                           Layer{"bg01_1", "bg01_2", -0.74f, 40}, Layer{"bg00_1", "bg00_2", -0.7f, 35},
                           Layer{"fb01_1", "fb01_2", -0.74f, 30}, Layer{"fb02_1", "fb02_2", -1.67f, 25}}) {
        EXPECT_EQ(r.tagged(l.tag1).position(), (engine::Vec3{0, l.y, l.z})) << l.tag1;
        EXPECT_EQ(r.tagged(l.tag2).position(), (engine::Vec3{-31.97f, l.y, l.z})) << l.tag2;
    }
    EXPECT_EQ(r.tagged("sora").position(), (engine::Vec3{0, -0.7f, 65}));

    // 26 buttons under the canvas, in index order, each at its template's place.
    engine::GameObject& canvas = r.world->named("Canvas");
    std::vector<engine::GameObject*> buttons;
    for (engine::GameObject* child : canvas.children())
        if (child->name().rfind("btn_", 0) == 0) buttons.push_back(child);
    // Fatal on purpose: the loop below pairs buttons and templates by index, which means nothing
    // once the count is wrong.
    ASSERT_EQ(buttons.size(), 26u);
    const auto& templates = r.ride().btn;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->name(), templates[i].get()->name);
        EXPECT_EQ(buttons[i]->localPosition(), templates[i].get()->position);
        EXPECT_LT(buttons[i]->position().y, -5) << "the set waits below the screen";
    }
}

TEST(RideStart, TheButtonsOfASetRiseIntoViewOneAfterAnother) {
    RideWorld r;
    // Starts above any real height so that the first template passes. Each later one must lie
    // strictly lower, so two buttons at the same height fail.
    float previous = 1e9f;
    for (const auto& t : r.ride().btn) {
        EXPECT_LT(t.get()->position.y, previous) << t.get()->name;
        previous = t.get()->position.y;
    }
}

TEST(RideStart, AnotherSetOfButtonsComesAtTheSamePlaces) {
    RideWorld r;
    r.ride().Btn_seisei();
    int count = 0;
    for (engine::GameObject* child : r.world->named("Canvas").children())
        count += child->name() == "btn_00" && child->localPosition() == r.ride().btn[0].get()->position;
    EXPECT_EQ(count, 2);
}

// --- the status line ---

TEST(StatusLine, ShowsEveryValueInItsShortestForm) {
    RideWorld r;
    GameControllerScript& ride = r.ride();
    r.tapModeButton();  // automatic: speed 2, and cruising holds 2
    ride.bg_kirikae = 0;
    // The hold keeps cruising from adding its 0.01 a frame, so the speeds written below reach the
    // status line unchanged.
    ride.shuppatsu_shinkou = 1;
    ride.speed_densha = 0.005f;
    r.frames(1);
    EXPECT_EQ(statusText(r), status(ride.densha_shitei, "0", 0, 1, "0.005"));
    // A float cannot hold 6.02 exactly. The text must be the shortest digits that read back as the
    // same float, not the long expansion of its stored value.
    ride.speed_densha = 6.02f;
    r.frames(1);
    EXPECT_EQ(statusText(r), status(ride.densha_shitei, "0", 0, 1, "6.02"));
}

// --- automatic cruising ---

class Cruising : public testing::Test {
protected:
    void SetUp() override {
        r.tapModeButton();
        // A fatal failure in SetUp skips the test body, so no cruising test runs in the wrong
        // mode.
        ASSERT_EQ(r.ride().mascon_mode, 0);
    }
    RideWorld r;
};

TEST_F(Cruising, RisesBySteadyStepsToJustPastTheCruisingSpeedAndStays) {
    GameControllerScript& ride = r.ride();
    ride.speed_densha = 0;
    r.frames(200);
    EXPECT_LT(ride.speed_densha, 2) << "summed in single precision, 200 steps of 0.01 stay below 2";
    EXPECT_GT(ride.speed_densha, 1.99f);
    // The sum is still just under 2, so one more full step is added and carries it to about 2.01.
    // From there the speed is no longer below the cruising speed and must stay exactly equal.
    r.frames(1);
    EXPECT_NEAR(ride.speed_densha, 2.01f, 1e-4);
    const float cruising = ride.speed_densha;
    r.frames(100);
    EXPECT_EQ(ride.speed_densha, cruising);
}

TEST_F(Cruising, StepsDoNotDependOnTheFrameTime) {
    GameControllerScript& ride = r.ride();
    ride.speed_densha = 0;
    // Ten frames of half a second are 5 seconds of ride, yet the speed rises by only 10 * 0.01 =
    // 0.1, because the step is counted per frame.
    r.frames(10, 0.5);
    EXPECT_NEAR(ride.speed_densha, 0.1f, 1e-6);
}

TEST_F(Cruising, NeverLowersAHigherSpeed) {
    r.ride().speed_densha = 6;
    r.frames(30);
    EXPECT_EQ(r.ride().speed_densha, 6);
}

TEST_F(Cruising, WaitsWhileAStationHoldsTheTrain) {
    r.ride().speed_densha = 0;
    r.ride().shuppatsu_shinkou = 1;
    r.frames(30);
    EXPECT_EQ(r.ride().speed_densha, 0);
}

TEST(CruisingInMasterControllerMode, NeverChangesTheSpeedByItself) {
    RideWorld r;
    r.ride().speed_densha = 1.25f;  // the lever stands in neutral
    r.frames(60);
    EXPECT_EQ(r.ride().speed_densha, 1.25f);
}

// --- the speed gauge ---

struct GaugeCase {
    float speed;
    std::vector<std::pair<const char*, float>> set;  // in the order they must hold
};

class SpeedGauge : public testing::TestWithParam<GaugeCase> {};

// The expected values run from 0 to 6, so -1 cannot be mistaken for something the controller
// wrote, not even for a written 0.
constexpr float kUntouched = -1;
const char* const kGaugeFloats[] = {"Speed_0", "Speed_1", "Speed_2", "Speed_3", "Speed_4", "Speed_5", "Speed_6"};

TEST_P(SpeedGauge, SetsTheFloatsOfTheBandTheSpeedLiesIn) {
    RideWorld r;
    engine::Animator& gauge = r.gauge();
    for (const char* f : kGaugeFloats) gauge.setFloat(f, kUntouched);
    r.ride().speed_densha = GetParam().speed;  // the lever is in neutral: the speed holds
    r.frames(1);
    // Checks all seven floats, not just the listed ones, so a write to a neighbouring band fails
    // too. At 1.5 Speed_2 must be 2, Speed_3 must be 0 and the other five still -1.
    for (const char* f : kGaugeFloats) {
        float expected = kUntouched;
        for (const auto& [name, value] : GetParam().set)
            if (std::string(name) == f) expected = value;
        EXPECT_EQ(gauge.getFloat(f), expected) << f << " at speed " << GetParam().speed;
    }
}

// Inside a band the speed rounded up names the float and its value, and the next float is cleared:
// 2.5 sets Speed_3 to 3 and Speed_4 to 0. The whole speeds 1, 2 and 6 belong to no band and write
// nothing. At 5.5 there is no next float to clear.
INSTANTIATE_TEST_SUITE_P(
    RideController, SpeedGauge,
    testing::Values(GaugeCase{0, {{"Speed_1", 0}, {"Speed_0", 0}}},
                    GaugeCase{0.05f, {{"Speed_1", 0}, {"Speed_0", 0}}},
                    // A float 0.1 lies just above the double 0.1.
                    GaugeCase{0.1f, {{"Speed_2", 0}, {"Speed_1", 1}}},
                    GaugeCase{0.5f, {{"Speed_2", 0}, {"Speed_1", 1}}},
                    GaugeCase{1, {}},
                    GaugeCase{1.5f, {{"Speed_3", 0}, {"Speed_2", 2}}},
                    GaugeCase{2, {}},
                    GaugeCase{2.5f, {{"Speed_4", 0}, {"Speed_3", 3}}},
                    GaugeCase{3.5f, {{"Speed_5", 0}, {"Speed_4", 4}}},
                    GaugeCase{4.5f, {{"Speed_6", 0}, {"Speed_5", 5}}},
                    GaugeCase{5.5f, {{"Speed_6", 6}}},
                    GaugeCase{6, {}},
                    GaugeCase{6.02f, {}}));

TEST(SpeedGaugeInAutomaticMode, IsNeverUpdated) {
    RideWorld r;
    r.tapModeButton();
    engine::Animator& gauge = r.gauge();
    // Marked only after the switch to automatic, so whatever was written in the other mode does
    // not count.
    for (const char* f : kGaugeFloats) gauge.setFloat(f, kUntouched);
    // These speeds lie in four different bands, and in master controller mode each would write at
    // least one float.
    for (float speed : {0.0f, 0.5f, 1.5f, 5.5f}) {
        r.ride().speed_densha = speed;
        r.frames(1);
    }
    for (const char* f : kGaugeFloats) EXPECT_EQ(gauge.getFloat(f), kUntouched) << f;
}

TEST(SpeedGaugePicture, FollowsTheTrainBandByBandUpAndDown) {
    RideWorld r;
    engine::Animator& gauge = r.gauge();
    r.placeHandle(-0.7f);  // power 3: +0.03 a frame
    std::vector<std::string> seen{std::string(gauge.currentStateName())};
    // At 0.03 a frame, speed 6 takes about 200 frames. The limit of 400 ends the loop if the train
    // never gets there, and the comparison below then fails instead of the test hanging.
    for (int i = 0; i < 400 && r.ride().speed_densha < 6; ++i) {
        r.frames(1);
        if (seen.back() != gauge.currentStateName()) seen.emplace_back(gauge.currentStateName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s5", "s6"}));
    r.placeHandle(1.7f);  // brake 2
    // Keeps only the last state as the start of the way down. The braced list copies that string
    // before the vector's old contents are replaced.
    seen = {seen.back()};
    for (int i = 0; i < 400 && r.ride().speed_densha > 0; ++i) {
        r.frames(1);
        if (seen.back() != gauge.currentStateName()) seen.emplace_back(gauge.currentStateName());
    }
    // The loop ends on the frame that brings the speed to 0; two more frames let the gauge reach
    // its last state before it is recorded.
    r.frames(2);
    if (seen.back() != gauge.currentStateName()) seen.emplace_back(gauge.currentStateName());
    EXPECT_EQ(seen, (std::vector<std::string>{"s6", "s5", "s4", "s3", "s2", "s1", "s0"}));
}

// --- the landscape ---

struct LayerCase {
    const char* tag1;
    const char* tag2;
    float base;
    float wrap;
};

const LayerCase kLayers[] = {
    {"bg05_1", "bg05_2", 0.1f, 31.97f}, {"bg04_1", "bg04_2", 0.2f, 31.97f}, {"bg03_1", "bg03_2", 0.4f, 31.97f},
    {"bg02_1", "bg02_2", 0.7f, 31.97f}, {"bg01_1", "bg01_2", 1.0f, 31.97f}, {"bg00_1", "bg00_2", 1.4f, 31.97f},
    {"fb01_1", "fb01_2", 1.6f, 31.97f}, {"fb02_1", "fb02_2", 1.8f, 31.96f},
};

class Scrolling : public testing::TestWithParam<LayerCase> {
protected:
    void SetUp() override { r.tapModeButton(); }  // automatic mode runs at 2 and stays there
    RideWorld r;
};

TEST_P(Scrolling, MovesByBaseSpeedTimesTrainSpeedTimesFrameTime) {
    const LayerCase& l = GetParam();
    r.frames(1, 0.25);
    // For fb02 this is 1.8 * 2 * 0.25 = 0.9, and its second tile comes to -31.07.
    EXPECT_NEAR(r.tagged(l.tag1).position().x, l.base * 2 * 0.25f, 1e-5);
    EXPECT_NEAR(r.tagged(l.tag2).position().x, -31.97f + l.base * 2 * 0.25f, 1e-4);
}

TEST_P(Scrolling, TileOneWrapsBehindTileTwoEdgeToEdge) {
    const LayerCase& l = GetParam();
    engine::GameObject& tile1 = r.tagged(l.tag1);
    engine::GameObject& tile2 = r.tagged(l.tag2);
    const engine::Vec3 home = tile1.position();
    // Only 0.001 short of the wrap: even the slowest layer moves 0.1 * 2 / 60 = 0.0033 in a frame,
    // so every layer crosses in the single frame below.
    tile1.setPosition({l.wrap - 0.001f, home.y, home.z});
    // Deliberately not where a joined tile would be. Tile 1 must land one width behind this spot,
    // near -32.47 for a width of 31.97, so a jump to a fixed x would fail.
    tile2.setPosition({-0.5f, home.y, home.z});
    r.frames(1);
    EXPECT_NEAR(tile2.position().x - tile1.position().x, l.wrap, 1e-4);
    EXPECT_LT(tile1.position().x, 0);
    EXPECT_EQ(tile1.position().y, home.y);
    EXPECT_EQ(tile1.position().z, home.z);
}

TEST_P(Scrolling, TileTwoWrapsBehindTileOneEdgeToEdge) {
    const LayerCase& l = GetParam();
    engine::GameObject& tile1 = r.tagged(l.tag1);
    engine::GameObject& tile2 = r.tagged(l.tag2);
    const engine::Vec3 home = tile2.position();
    tile1.setPosition({0.5f, home.y, home.z});
    tile2.setPosition({l.wrap - 0.001f, home.y, home.z});
    r.frames(1);
    EXPECT_NEAR(tile1.position().x - tile2.position().x, l.wrap, 1e-4);
}

TEST_P(Scrolling, TheTwoTilesStayJoinedThroughALongFastRide) {
    const LayerCase& l = GetParam();
    // Cruising never lowers a higher speed, so 6 holds for all 2000 frames, about 67 seconds. The
    // slowest layer then covers some 40 units, enough for the wrap that the last check relies on.
    r.ride().speed_densha = 6;
    // Tile 2 starts 31.97 to the left for every layer; the first wrap of
    // tile 1 brings the pair to the layer's own width.
    for (int i = 0; i < 2000; ++i) {
        r.frames(1, 1.0 / 30);
        const float gap = std::fabs(r.tagged(l.tag1).position().x - r.tagged(l.tag2).position().x);
        // Only fb02 has two different widths, 31.97 at the start and 31.96 after a wrap. The
        // tolerance of 0.002 is well below that difference of 0.01, so a gap in between still
        // fails.
        ASSERT_TRUE(std::fabs(gap - l.wrap) < 2e-3f || std::fabs(gap - 31.97f) < 2e-3f) << "frame " << i << ": " << gap;
    }
    EXPECT_NEAR(std::fabs(r.tagged(l.tag1).position().x - r.tagged(l.tag2).position().x), l.wrap, 2e-3);
}

// GoogleTest needs a unique name for each case; the first four letters, bg05 from bg05_1, already
// tell the layers apart.
INSTANTIATE_TEST_SUITE_P(RideController, Scrolling, testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.tag1).substr(0, 4); });

TEST(ScrollingNearestLayer, MovesThreePointSixASecondAtSpeedTwoAndWrapsAt3196) {
    RideWorld r;
    r.tapModeButton();
    engine::GameObject& tile1 = r.tagged("fb02_1");
    r.frames(10, 0.1);
    EXPECT_NEAR(tile1.position().x, 3.6f, 1e-4);
    // 31.96 / 3.6 = 8.88 seconds: the wrap falls between 8.8 and 8.9.
    r.frames(78, 0.1);
    // After 88 frames in all the tile is near 3.6 * 8.8 = 31.68, still short of 31.96. The next
    // frame would bring it to 32.04, so it wraps.
    EXPECT_GT(tile1.position().x, 31.6f);
    r.frames(1, 0.1);
    EXPECT_NEAR(r.tagged("fb02_2").position().x - tile1.position().x, 31.96f, 1e-4);
    EXPECT_EQ(tile1.position().y, -1.67f);
}

TEST(ScrollingSky, NeverMoves) {
    RideWorld r;
    r.tapModeButton();
    r.ride().speed_densha = 6;
    // In these 5 seconds even the slowest layer would move 0.1 * 6 * 5 = 3 units.
    r.frames(300);
    EXPECT_EQ(r.tagged("sora").position(), (engine::Vec3{0, -0.7f, 65}));
}

TEST(ScrollingAtRest, NothingMovesWhileTheTrainStands) {
    RideWorld r;
    r.frames(60);
    EXPECT_EQ(r.tagged("fb02_1").position().x, 0);
    EXPECT_EQ(r.tagged("bg05_2").position().x, -31.97f);
}

TEST(RideController, LayerSpeedsFollowTheTrainSpeed) {
    RideWorld r;
    r.ride().speed_densha = 3;
    r.frames(1);
    EXPECT_FLOAT_EQ(r.ride().bg05speed_ac, 0.3f);
    EXPECT_FLOAT_EQ(r.ride().bg00speed_ac, 4.2f);
    EXPECT_FLOAT_EQ(r.ride().fb02speed_ac, 5.4f);
}

TEST(RideController, FindsReplacedTilesByTheirTag) {
    RideWorld r;
    r.tapModeButton();
    engine::Scene& scene = r.world->scene();
    engine::GameObject& old = r.tagged("bg01_1");
    scene.destroy(old);
    engine::GameObject& fresh = scene.instantiate(r.ride().bg_1_1_kirikae[3], engine::Vec3{5, -0.74f, 40});
    // Two frames, but the expected move is that of one: the destroyed tile is still in the scene
    // during the first frame, so the new one is found and moved only in the second, from 5 to 6.
    r.frames(2, 0.5);
    EXPECT_FLOAT_EQ(fresh.position().x, 5 + 2 * 1.0f * 0.5f);
}

// --- the train's animation ---

TEST(TrainAnimation, StandsStillWithTheTrainAndPlaysAtAnyPositiveSpeed) {
    RideWorld r;
    r.frames(1);
    engine::Animator& animation = r.tagged("densha_0").component<engine::Animator>();
    EXPECT_EQ(animation.speed, 0);
    const float frozen = animation.stateTime();
    r.frames(10);
    EXPECT_EQ(animation.stateTime(), frozen);
    // The smallest movement must already play the animation at full rate; its speed is 0 or 1 and
    // does not scale with the train.
    r.ride().speed_densha = 0.0001f;
    r.frames(1);
    EXPECT_EQ(animation.speed, 1);
    r.frames(10);
    EXPECT_GT(animation.stateTime(), frozen);
    EXPECT_EQ(r.ride().animator.get(), &animation);
}

TEST(TrainAnimation, FollowsAReplacedTrain) {
    RideWorld r;
    engine::Scene& scene = r.world->scene();
    scene.destroy(r.tagged("densha_0"));
    engine::GameObject& next = scene.instantiate(r.ride().sl[2], engine::Vec3{0.9f, -0.8f, 32.5f});
    r.frames(1);  // the old train goes at the end of this frame
    r.ride().speed_densha = 1;
    r.frames(1);
    EXPECT_EQ(r.ride().animator.get(), next.getComponent<engine::Animator>());
    EXPECT_EQ(next.component<engine::Animator>().speed, 1);
}

// --- sounds ---

TEST(RideController, PlaysItsOwnPopUpSounds) {
    RideWorld r;
    r.ride().popup_open_se();
    r.ride().popup_open_se();
    r.ride().popup_close_se();
    EXPECT_EQ(r.count("pop@BgController"), 2);
    EXPECT_EQ(r.count("pui@BgController"), 1);
}

// --- the language ---

struct RideLanguageCase {
    const char* language;
    bool forceEnglish;
    bool japanese;
};

class RideLanguage : public testing::TestWithParam<RideLanguageCase> {};

TEST_P(RideLanguage, ChoosesTheVariantsOfButtonPanelAndHowTo) {
    const RideLanguageCase& c = GetParam();
    auto documents = ride_testing::gameDocuments([&](const std::string& file, std::string& text) {
        const std::string plain = "{\"type\": \"LocalizationController\"}";
        // The check for npos is needed because replace throws at that position. The match is
        // exact, so if the scene file were spaced differently nothing would be replaced and the
        // forced case would fail on its _e pictures.
        if (c.forceEnglish && file.find("ride") != std::string::npos && text.find(plain) != std::string::npos)
            text.replace(text.find(plain), plain.size(), "{\"type\": \"LocalizationController\", \"ForceEnglish\": true}");
    });
    RideWorld r(c.language, std::move(documents));
    const std::string suffix = c.japanese ? "_j" : "_e";
    EXPECT_EQ(r.pictureOf(r.tagged("mascon_btn")), "ride_pic_mascon_btn" + suffix);
    EXPECT_EQ(r.pictureOf(r.tagged("mascon")), "ride_pic_lever_panel" + suffix);
    EXPECT_EQ(r.pictureOf(r.tagged("howto")), "ride_pic_howto_1" + suffix);
    const auto& log = r.world->events.log;
    // Whole log entries are compared, so the two texts cannot be confused although they begin
    // alike.
    EXPECT_NE(std::find(log.begin(), log.end(), c.japanese ? "日本語:" : "日本語以外"), log.end());
}

INSTANTIATE_TEST_SUITE_P(RideController, RideLanguage,
                         testing::Values(RideLanguageCase{"ja", false, true}, RideLanguageCase{"ja", true, false},
                                         RideLanguageCase{"en", false, false}, RideLanguageCase{"zh", false, false},
                                         RideLanguageCase{"ko", false, false}));

}  // namespace
