// The train line-up: the four train-type switches with their redraw rule and
// speeds, and the trains on the rear track.
#include "ride/SceneryWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace ride_testing;
using trainride::GameControllerScript;

// One row per switch: the member pointers let the same test bodies call the switch and read its
// template list. Indices run from 0 to count - 1.
struct TypeCase {
    const char* name;
    void (GameControllerScript::*change)();
    std::vector<engine::TemplateRef> GameControllerScript::*trains;
    int count;
    const char* redrawPrefix;
    float automaticSpeed;
};

// The counts must equal the ones the switches draw with, since nextDraws predicts their draws from
// them. The prefixes are compared as text and do not count draws: rows with 2回目 and rows with 3回目
// are both expected to settle on the second draw.
const TypeCase kTypes[] = {
    {"zairaisen", &GameControllerScript::zairaisen_henkou, &GameControllerScript::zairaisen, 83, "2回目", 2},
    {"shinkansen", &GameControllerScript::shinkansen_henkou, &GameControllerScript::shinkansen, 38, "3回目", 6},
    {"linear", &GameControllerScript::linear_henkou, &GameControllerScript::linear, 12, "3回目", 6},
    {"sl", &GameControllerScript::sl_henkou, &GameControllerScript::sl, 5, "2回目", 2},
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class TrainSwitch : public testing::TestWithParam<TypeCase> {
protected:
    // What the engine's random source will draw next, without drawing it.
    int nextDraws(int n, int which) {
        // A copy, so that drawing from it leaves the engine's own source where it was. The loop
        // discards the draws before the wanted one: which 0 gives the first value, which 1 the
        // second.
        engine::Random probe = r.world->engine->random();
        int value = 0;
        for (int i = 0; i <= which; ++i) value = probe.range(0, n);
        return value;
    }
    RideWorld r;
};

TEST_P(TrainSwitch, PutsOneTrainOfTheTypeOnTheTrackAndRunsItAtTheTypesSpeedInAutomaticMode) {
    const TypeCase& c = GetParam();
    toAutomatic(r);
    r.ride().big_reset = 2;
    // This follows the old object rather than its tag, which the new train carries too, so it can
    // show after the frame that the old one is gone.
    engine::ObjectRef old(&r.tagged("densha_0"));
    (r.ride().*c.change)();
    EXPECT_EQ(r.ride().speed_densha, c.automaticSpeed);
    EXPECT_EQ(r.ride().big_reset, 0);
    EXPECT_EQ(r.ride().densha_serect, r.ride().densha_shitei);
    r.frames(1);
    EXPECT_FALSE(old);
    ASSERT_EQ(live(r, "densha_0").size(), 1u);
    engine::GameObject& train = *live(r, "densha_0")[0];
    const auto& trains = r.ride().*c.trains;
    EXPECT_EQ(train.name(), trains.at(std::size_t(r.ride().densha_shitei)).get()->name);
    EXPECT_EQ(train.position(), (engine::Vec3{0.9f, -0.8f, 32.5f}));
    EXPECT_LT(r.ride().densha_shitei, c.count);
}

TEST_P(TrainSwitch, LeavesTheSpeedAloneInMasterControllerMode) {
    const TypeCase& c = GetParam();
    (r.ride().*c.change)();
    EXPECT_EQ(r.ride().speed_densha, 0) << "a standing train stays standing";
    // Neither 2 nor 6, the speeds in the table, so a switch that wrote its automatic speed here
    // would be caught.
    r.ride().speed_densha = 1.25f;
    (r.ride().*c.change)();
    EXPECT_EQ(r.ride().speed_densha, 1.25f);
}

TEST_P(TrainSwitch, AFirstDrawThatRepeatsThePreviousIndexIsDrawnOnceMore) {
    const TypeCase& c = GetParam();
    // Both predictions are taken before the switch runs, because the switch moves the engine's
    // source on. Should they be 4 and 1 for sl, densha_serect becomes 4, the first draw repeats it
    // and index 1 must stand.
    const int first = nextDraws(c.count, 0);
    const int second = nextDraws(c.count, 1);
    r.ride().densha_serect = first;  // whatever type the previous train was
    (r.ride().*c.change)();
    EXPECT_EQ(r.ride().densha_shitei, second);
    EXPECT_EQ(r.world->events.log.back(), c.redrawPrefix + std::to_string(second));
}

TEST_P(TrainSwitch, AFirstDrawThatDiffersStandsAndSaysSo) {
    const TypeCase& c = GetParam();
    const int first = nextDraws(c.count, 0);
    // The next index round the list stays in range and differs from first as long as count is
    // above 1: for sl with first 4, (4 + 1) % 5 is 0.
    r.ride().densha_serect = (first + 1) % c.count;
    (r.ride().*c.change)();
    EXPECT_EQ(r.ride().densha_shitei, first);
    EXPECT_EQ(r.world->events.log.back(), "1回目" + std::to_string(first));
}

TEST_P(TrainSwitch, ARedrawMayRepeatTheIndexAndTheSameTrainComesAnew) {
    const TypeCase& c = GetParam();
    // Find a seed whose first two draws are equal, then ask for that index again.
    std::uint64_t seed = 1;
    // With 83 trains about one seed in 83 fits, so the search is short though it has no upper
    // bound.
    for (;; ++seed) {
        engine::Random probe(seed);
        const int a = probe.range(0, c.count);
        if (probe.range(0, c.count) == a) break;
    }
    r.world->engine->random().reseed(seed);
    // The engine's source now stands at the start of the found seed, so this is the value the
    // probe drew twice. A switch that went on drawing until the index changed would end on another
    // one and fail below.
    const int repeated = nextDraws(c.count, 0);
    r.ride().densha_serect = repeated;
    (r.ride().*c.change)();
    EXPECT_EQ(r.ride().densha_shitei, repeated);
    EXPECT_EQ(r.world->events.log.back(), c.redrawPrefix + std::to_string(repeated));
    r.frames(1);
    EXPECT_EQ(live(r, "densha_0").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TrainLineup, TrainSwitch, testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrainSwitchWithoutATrain, StillPutsTheNewOneOnTheTrack) {
    RideWorld r;
    r.world->scene().destroy(r.tagged("densha_0"));
    r.frames(1);
    r.ride().sl_henkou();
    r.frames(1);
    EXPECT_EQ(live(r, "densha_0").size(), 1u);
    EXPECT_TRUE(r.world->events.faults.empty()) << r.world->events.faults.front();
}

TEST(TrainSwitchTwiceInOneMoment, LeavesOneTrainOnTheTrack) {
    // Two train buttons tapped between the same two frames: the second
    // switch must replace the first one's new train, not the old one again.
    RideWorld r;
    r.ride().shinkansen_henkou();
    r.ride().zairaisen_henkou();
    r.frames(1);
    ASSERT_EQ(live(r, "densha_0").size(), 1u);
    EXPECT_EQ(live(r, "densha_0")[0]->name(),
              r.ride().zairaisen.at(std::size_t(r.ride().densha_shitei)).get()->name);
}

// --- the rear track ---

engine::GameObject& rearTrain(RideWorld& r) { return r.tagged("densha_1"); }

TEST(RearTrack, BeginsWithABulletTrainWhereItsObjectStands) {
    RideWorld r;
    ASSERT_EQ(live(r, "densha_1").size(), 1u);
    EXPECT_EQ(rearTrain(r).name().rfind("ride_ushiro_shinkansen_", 0), 0u) << rearTrain(r).name();
    EXPECT_EQ(rearTrain(r).position(), (engine::Vec3{-23, -0.8f, 36}));
}

TEST(RearTrack, MovesAFixedStepPerFrameEvenWhileThePlayersTrainStands) {
    RideWorld r;
    // Ten steps of 0.2 lead from -23 to -21. A step scaled by the frame time of 0.5 would reach
    // only -22.
    r.frames(10, 0.5);
    EXPECT_NEAR(rearTrain(r).position().x, -23 + 10 * 0.2f, 1e-4);
    EXPECT_EQ(rearTrain(r).position().y, -0.8f);
}

TEST(RearTrack, AddsTheLandscapesSpeedCopiedInThePreviousStep) {
    RideWorld r;
    r.frames(1);
    const float x0 = rearTrain(r).position().x;
    r.ride().speed_densha = 2;
    r.frames(1, 0.5);  // still moves by the speed copied before: 0
    EXPECT_NEAR(rearTrain(r).position().x, x0 + 0.2f, 1e-4);
    // The speed of 2 has now been copied: 1.4 * 2 * 0.5 adds 1.4 to the fixed 0.2, so the train
    // ends 1.8 beyond x0.
    r.frames(1, 0.5);
    EXPECT_NEAR(rearTrain(r).position().x, x0 + 0.2f + 1.4f * 2 * 0.5f + 0.2f, 1e-4);
}

TEST(RearTrack, SendsConventionalAndBulletTrainsByTurnsFromTheLeft) {
    RideWorld r;
    std::vector<std::string> kinds;
    engine::GameObject* current = &rearTrain(r);
    // Cutting the last two characters leaves the part of the name that trains of one kind share,
    // so the expected list need not know which train was drawn.
    kinds.push_back(current->name().substr(0, current->name().size() - 2));
    // The frame limit ends the loop if no new train comes; kinds is then too short and the final
    // comparison fails.
    for (int frame = 0; frame < 4000 && kinds.size() < 5; ++frame) {
        r.frames(1);
        engine::GameObject& now = *live(r, "densha_1").back();
        if (&now == current) continue;
        current = &now;
        EXPECT_EQ(now.position(), (engine::Vec3{-23, -0.8f, 36})) << "each comes in from x -23";
        kinds.push_back(now.name().substr(0, now.name().size() - 2));
        EXPECT_EQ(live(r, "densha_1").size(), 1u);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"ride_ushiro_shinkansen_", "ride_ushiro_zairaisen_",
                                               "ride_ushiro_shinkansen_", "ride_ushiro_zairaisen_",
                                               "ride_ushiro_shinkansen_"}));
}

}  // namespace
