// The master controller in the ride scene as shipped: the lever's zones,
// its clamp and its drag, the mode button with its refusal during a station
// stop, and the speed steps the controls share.
#include "ride/RideWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using ride_testing::RideWorld;
using trainride::GameControllerScript;

// --- the lever ---

TEST(Lever, StartsInNeutralWithinReachOfTheDrag) {
    // The tests of the lever rest on these zones, read from the handle's height: brake 2 from 2.0
    // down to 1.5, brake 1 to 1.0, neutral to 0.8, power 1 to 0.2, power 2 to -0.4 and power 3 to
    // -1.0. The limits themselves belong to no zone.
    RideWorld r;
    r.frames(1);
    const float y = r.handle().position().y;
    EXPECT_GE(y, 0.8f);
    EXPECT_LE(y, 1.0f);
    EXPECT_EQ(r.ride().speed_densha, 0);
    // Visible and usable in master-controller mode; the drag counts right of 995 pixels.
    EXPECT_GE(r.handle().position().z, 0);
    // The handle's centre in pixels of the default 1280 x 720 screen. Taking 60 off it gives the
    // knob's left side, which must still lie right of 995 or a finger there would move nothing.
    const float screenX = r.handle().position().x * 72 + 640;
    EXPECT_GT(screenX - 60, 995) << "the whole knob lies in the drag strip";
}

TEST(Lever, PowerOneTakesAStandingTrainJustPastTwoIn401Steps) {
    RideWorld r;
    r.placeHandle(0.5f);
    r.frames(1);
    EXPECT_EQ(r.ride().speed_densha, 0.005f);
    // With the first frame this makes 400 steps of 0.005. On paper that is exactly 2, but the
    // rounding of repeated float additions leaves the speed a hair below, so the condition still
    // holds and step 401 goes on to about 2.005.
    r.frames(399);
    EXPECT_LT(r.ride().speed_densha, 2);
    r.frames(1);
    EXPECT_NEAR(r.ride().speed_densha, 2.005f, 1e-4);
    const float top = r.ride().speed_densha;
    r.frames(100);
    EXPECT_EQ(r.ride().speed_densha, top);
}

TEST(Lever, PowerThreeStopsOneStepPastTheMaximum) {
    RideWorld r;
    // The limit is checked before the step and not after it: 5.99 is within the maximum of 6, so a
    // full 0.03 is added and gives 6.02. From there the condition fails and the speed stays.
    r.ride().speed_densha = 5.99f;
    r.placeHandle(-0.7f);
    r.frames(1);
    EXPECT_NEAR(r.ride().speed_densha, 6.02f, 1e-4);
    const float top = r.ride().speed_densha;
    r.frames(20);
    EXPECT_EQ(r.ride().speed_densha, top);
}

TEST(Lever, BrakeTwoStopsAtZeroAndTheTrainAnimationStops) {
    RideWorld r;
    // Less than one brake step of 0.02, so a plain subtraction would give -0.01.
    r.ride().speed_densha = 0.01f;
    r.placeHandle(1.7f);
    r.frames(1);
    EXPECT_EQ(r.ride().speed_densha, 0) << "a brake step never goes below 0";
    // The animator is read one frame after the speed has reached 0; the test does not ask for it
    // to stop within the braking frame itself.
    r.frames(1);
    EXPECT_EQ(r.tagged("densha_0").component<engine::Animator>().speed, 0);
}

struct StopCase {
    float handle;
    int atLeast;
    int atMost;
};

class LeverBrakes : public testing::TestWithParam<StopCase> {};

TEST_P(LeverBrakes, StopATrainRunningAtTwoInAboutTheirStepCount) {
    RideWorld r;
    r.ride().speed_densha = 2;
    r.placeHandle(GetParam().handle);
    int steps = 0;
    // The cap of 1000 ends the loop if a brake never brings the train to rest; the upper bound
    // below then fails instead of the test hanging.
    while (r.ride().speed_densha > 0 && steps < 1000) {
        r.frames(1);
        ++steps;
    }
    EXPECT_GE(steps, GetParam().atLeast);
    EXPECT_LE(steps, GetParam().atMost);
}

// From speed 2, brake 2 takes 2 / 0.02 = 100 steps and brake 1 takes 2 / 0.004 = 500. One step
// more is allowed because float rounding may leave a tiny rest after the last full step.
INSTANTIATE_TEST_SUITE_P(MasterController, LeverBrakes,
                         testing::Values(StopCase{1.7f, 100, 101}, StopCase{1.2f, 500, 501}));

class LeverLimits : public testing::TestWithParam<float> {};

TEST_P(LeverLimits, AHandleExactlyOnALimitIsInNoZone) {
    RideWorld r;
    // At 1.25 each brake and each power would change the speed, so a speed that stays the same
    // shows that no zone acted.
    r.ride().speed_densha = 1.25f;
    r.placeHandle(GetParam());
    // Compared to the bit, because a handle even one float step off the limit would already stand
    // inside a zone and the test would prove nothing.
    ASSERT_EQ(r.handle().position().y, GetParam()) << "the handle stands exactly on the limit";
    r.frames(5);
    EXPECT_EQ(r.ride().speed_densha, 1.25f);
}

INSTANTIATE_TEST_SUITE_P(MasterController, LeverLimits, testing::Values(0.8f, 1.0f, 1.5f, 0.2f, -0.4f));

struct ClampCase {
    float pulledTo;
    float putBackTo;
    float speedAfterNextStep;  // from 1
};

class LeverClamp : public testing::TestWithParam<ClampCase> {};

// Clamping and acting take separate frames. A handle at 2.3 is put to 1.99999 in the first frame
// while the speed stays 1; the second frame finds it in the brake 2 zone and takes off 0.02.
TEST_P(LeverClamp, PutsAHandlePulledBeyondBackWithoutAStepThenActs) {
    RideWorld r;
    r.ride().speed_densha = 1;
    r.placeHandle(GetParam().pulledTo);
    r.frames(1);
    EXPECT_NEAR(r.handle().position().y, GetParam().putBackTo, 1e-5);
    EXPECT_EQ(r.ride().speed_densha, 1) << "the step that clamps changes no speed";
    r.frames(1);
    EXPECT_FLOAT_EQ(r.ride().speed_densha, GetParam().speedAfterNextStep);
}

// The ends 2.0 and -1.0 count as beyond, so the handle is put just inside them, where the
// outermost zones apply: 1 - 0.02 = 0.98 at the top and 1 + 0.03 = 1.03 at the bottom.
INSTANTIATE_TEST_SUITE_P(MasterController, LeverClamp,
                         testing::Values(ClampCase{2.3f, 1.99999f, 0.98f}, ClampCase{2.0f, 1.99999f, 0.98f},
                                         ClampCase{-1.2f, -0.9999f, 1.03f}, ClampCase{-1.0f, -0.9999f, 1.03f}));

TEST(Lever, DoesNothingInAutomaticMode) {
    RideWorld r;
    r.tapModeButton();
    // Placed beyond the upper end on purpose: in master-controller mode the next frame would put
    // it back to 1.99999. The pointer at x 1100 also lies in the drag strip, so both ways of
    // moving the handle are tried at once.
    r.placeHandle(2.5f);
    r.world->engine->pointerDown(1100, 300);
    r.frames(1);
    r.world->engine->pointerMove(1100, 400);
    r.frames(1);
    EXPECT_EQ(r.handle().position().y, 2.5f) << "neither clamped nor dragged";
    EXPECT_EQ(r.ride().speed_densha, 2);
}

// --- the drag ---

struct DragCase {
    int screenHeight;
    float pointerX;
    float dy;     // pixels, up
    float moved;  // world units
};

class LeverDrag : public testing::TestWithParam<DragCase> {};

TEST_P(LeverDrag, MovesTheHandleTenUnitsPerScreenHeightRightOf995) {
    const DragCase& c = GetParam();
    engine::EngineSettings settings;
    // Width follows from the height at 16:9, so 720 gives 1280 and 1080 gives 1920.
    settings.screen = {c.screenHeight * 16 / 9, c.screenHeight};
    RideWorld r("ja", settings);
    r.frames(1);
    const float start = r.handle().position().y;
    r.world->engine->pointerDown(c.pointerX, 300);
    // This frame lets the lever take in where the pointer starts. Without it the first move would
    // have no earlier height to be measured from.
    r.frames(1);
    EXPECT_EQ(r.handle().position().y, start) << "the finger going down moves nothing";
    r.world->engine->pointerMove(c.pointerX, 300 + c.dy);
    r.frames(1);
    EXPECT_NEAR(r.handle().position().y, start + c.moved, 1e-4);
    // The last pointer height is brought up to date outside the strip too, where the handle stays
    // still.
    EXPECT_EQ(r.lever().preMousePos.y, 300 + c.dy) << "the pointer is followed even where it moves nothing";
    EXPECT_EQ(r.lever().zahyou_x, c.pointerX);
}

// The handle moves by dy * 10 / screen height: -72 at 720 and -108 at 1080 both give -1.0. The
// strip's edge scales likewise, 995 * 1.5 = 1492.5, so at 1080 the pointer at 1493 drags and the
// one at 1100 does not. At 720 the edge pixel 995 itself is still outside.
INSTANTIATE_TEST_SUITE_P(MasterController, LeverDrag,
                         testing::Values(DragCase{720, 1100, -72, -1.0f}, DragCase{720, 996, 36, 0.5f},
                                         DragCase{1080, 1650, -108, -1.0f}, DragCase{720, 995, -72, 0},
                                         DragCase{720, 400, -72, 0},
                                         // The strip follows the panel: at 1920 x 1080 it begins at 1492.
                                         DragCase{1080, 1493, -108, -1.0f}, DragCase{1080, 1100, -108, 0}));

TEST(LeverDrag, ADragDownToPowerDrivesTheTrainAndHoldsAfterLettingGo) {
    RideWorld r;
    r.frames(1);
    r.world->engine->pointerDown(1150, 400);
    r.frames(1);
    r.world->engine->pointerMove(1150, 400 - 43);  // 0.9 - 0.597: power 1
    r.frames(1);
    r.world->engine->pointerUp();
    r.frames(60);
    EXPECT_NEAR(r.handle().position().y, 0.9f - 10 * 43 / 720.0f, 1e-4);
    // Sixty steps make 0.3. The tolerance is far smaller than one step of 0.005, so the frame that
    // drags the handle into the zone must not add a step of its own.
    EXPECT_NEAR(r.ride().speed_densha, 0.005f * 60, 1e-4);
}

// --- the mode button ---

TEST(ModeButton, ToAutomaticRunsAtTwoAndPutsPanelAndGaugeOutOfView) {
    RideWorld r;
    r.frames(1);
    // Heights are taken before the switch because the panel and the gauge are not removed but
    // pushed back by 25 in z. A z below 0 is what counts as out of view here, and the handle has
    // to go with its panel.
    const float gaugeZ = r.world->named("speed_Gage").position().z;
    const float panelZ = r.tagged("mascon").position().z;
    EXPECT_GE(gaugeZ, 0);
    EXPECT_GE(panelZ, 0);
    r.tapModeButton();
    EXPECT_EQ(r.ride().mascon_mode, 0);
    // The ride and the button each keep a copy of the mode, and the two must agree after a switch.
    EXPECT_EQ(r.button().mascon_mode, 0);
    EXPECT_EQ(r.ride().speed_densha, 2);
    EXPECT_FLOAT_EQ(r.world->named("speed_Gage").position().z, gaugeZ - 25);
    EXPECT_FLOAT_EQ(r.tagged("mascon").position().z, panelZ - 25);
    EXPECT_LT(r.tagged("mascon").position().z, 0);
    EXPECT_LT(r.handle().position().z, 0);
    EXPECT_LT(r.world->named("speed_Gage").position().z, 0);
    EXPECT_FALSE(r.tagged("mascon_btn").component<engine::Animator>().getBool("mascon"));
    EXPECT_EQ(r.count("pui@mascon_btn"), 1);
    const auto& log = r.world->events.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "mascon20"), log.end());
}

TEST(ModeButton, BackToMasterControllerStopsTheTrain) {
    RideWorld r;
    r.tapModeButton();
    r.frames(30);
    r.tapModeButton();
    EXPECT_EQ(r.ride().mascon_mode, 1);
    EXPECT_EQ(r.button().mascon_mode, 1);
    // Checked with no frame after the second tap, so the button itself sets the speed to 0; the
    // lever has had no chance to brake.
    EXPECT_EQ(r.ride().speed_densha, 0);
    EXPECT_GE(r.world->named("speed_Gage").position().z, 0);
    EXPECT_GE(r.tagged("mascon").position().z, 0);
    EXPECT_TRUE(r.tagged("mascon_btn").component<engine::Animator>().getBool("mascon"));
    EXPECT_EQ(r.count("fuii@mascon_btn"), 1);
}

TEST(ModeButton, AFingerOnTheButtonSwitchesEvenWhileTheHowToIsOpen) {
    RideWorld r;
    r.frames(1);
    const engine::Vec3 p = r.tagged("mascon_btn").position();
    const float x = p.x * 72 + 640, y = p.y * 72 + 360;
    // The control under the pixel must be the mode button and not the pop-up, or the finger below
    // would reach the wrong one.
    EXPECT_EQ(r.world->engine->controlAt(x, y), &r.tagged("mascon_btn"));
    r.world->engine->pointerDown(x, y);
    r.world->engine->pointerUp();
    EXPECT_EQ(r.ride().mascon_mode, 0);
}

// Each test starts with the button held by a station: Eki_dousa(1) makes it refuse taps and
// Eki_dousa(0) gives it back.
class StationStop : public testing::Test {
protected:
    void SetUp() override {
        r.frames(1);
        r.button().Eki_dousa(1);
    }
    int errors() {
        int n = 0;
        for (const auto& o : r.world->scene().objects())
            n += o->tag() == "error" && !o->destroyPending() && o->parent() == &r.world->named("Canvas");
        return n;
    }
    RideWorld r;
};

TEST_F(StationStop, RefusesWithAnErrorPopUpForOneSecond) {
    r.tapModeButton();
    EXPECT_EQ(r.count("poon@mascon_btn"), 1);
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(r.ride().mascon_mode, 1) << "the mode does not change";
    EXPECT_EQ(r.button().mascon_mode, 1);
    r.frames(54);  // 0.9 seconds
    EXPECT_NE(r.world->scene().findWithTag("error"), nullptr);
    // 54 + 7 = 61 frames of a sixtieth of a second, one frame past the full second.
    r.frames(7);
    EXPECT_EQ(r.world->scene().findWithTag("error"), nullptr);
}

TEST_F(StationStop, TwoPressesGiveTwoPopUpsEachRemovedByItsOwnRoutine) {
    r.tapModeButton();
    r.frames(30);
    r.tapModeButton();
    EXPECT_EQ(errors(), 2);
    // 30 + 31 = 61 frames after the first press but only 31 after the second, so exactly one
    // pop-up has run out. Another 30 frames bring the second to 61.
    r.frames(31);  // one second after the first press
    EXPECT_EQ(errors(), 1);
    r.frames(30);  // one second after the second
    EXPECT_EQ(errors(), 0);
}

TEST_F(StationStop, TwoPressesInTheSameMomentStillLeaveNoPopUpBehind) {
    r.tapModeButton();
    r.tapModeButton();
    // Both pop-ups carry the same tag and fall due in the same frame, so the final count of 0
    // fails if the two routines remove the same one.
    EXPECT_EQ(errors(), 2);
    r.frames(61);
    EXPECT_EQ(errors(), 0);
}

TEST_F(StationStop, SwitchesAgainOnceTheStationReleasesTheButton) {
    r.tapModeButton();
    r.button().Eki_dousa(0);
    r.tapModeButton();
    EXPECT_EQ(r.ride().mascon_mode, 0);
}

// --- the speed steps ---

struct StepCase {
    const char* name;
    std::function<void(GameControllerScript&)> step;
    float from;
    float to;
};

class SpeedSteps : public testing::TestWithParam<StepCase> {};

TEST_P(SpeedSteps, ApplyTheLeverZonesStepsUnderTheirConditions) {
    RideWorld r;
    r.ride().speed_densha = GetParam().from;
    // The step is called directly and no frame runs, so the lever adds nothing to the result.
    GetParam().step(r.ride());
    EXPECT_FLOAT_EQ(r.ride().speed_densha, GetParam().to);
}

// The pairs pin down the conditions. Power 1 and 2 act only below 2 and 4, so they do nothing
// exactly there, while power 3 still acts at the maximum of 6 and gives 6.03. Brakes end at 0:
// 0.003 less 0.004 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    MasterController, SpeedSteps,
    testing::Values(StepCase{"Down2", [](GameControllerScript& c) { c.Speed_Down_2(); }, 1, 0.98f},
                    StepCase{"Down2AtRest", [](GameControllerScript& c) { c.Speed_Down_2(); }, 0, 0},
                    StepCase{"Down1", [](GameControllerScript& c) { c.Speed_Down_1(); }, 1, 0.996f},
                    StepCase{"Down1NearRest", [](GameControllerScript& c) { c.Speed_Down_1(); }, 0.003f, 0},
                    StepCase{"Up1", [](GameControllerScript& c) { c.Speed_Up_1(); }, 1.999f, 2.004f},
                    StepCase{"Up1AtTwo", [](GameControllerScript& c) { c.Speed_Up_1(); }, 2, 2},
                    StepCase{"Up2", [](GameControllerScript& c) { c.Speed_Up_2(); }, 3.995f, 4.005f},
                    StepCase{"Up2AtFour", [](GameControllerScript& c) { c.Speed_Up_2(); }, 4, 4},
                    StepCase{"Up3AtMaximum", [](GameControllerScript& c) { c.Speed_Up_3(); }, 6, 6.03f},
                    StepCase{"Up3Beyond", [](GameControllerScript& c) { c.Speed_Up_3(); }, 6.01f, 6.01f},
                    StepCase{"Up1AboveALowMaximum",
                             [](GameControllerScript& c) {
                                 // A speed of 1.5 is below power 1's own limit of 2 but above this
                                 // lowered maximum, so the maximum alone must stop the step.
                                 c.MaxSpeedSetting = 1;
                                 c.Speed_Up_1();
                             },
                             1.5f, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedSteps, TheLeverOffersTheSameStepsAndSetsTheSpeedAndMode) {
    RideWorld r;
    trainride::TapScript& lever = r.lever();
    GameControllerScript& ride = r.ride();
    ride.speed_densha = 1;
    lever.CallFunction_Up_3();
    lever.CallFunction_Up_2();
    lever.CallFunction_Up_1();
    lever.CallFunction_Down_1();
    lever.CallFunction_Down_2();
    // The speed goes 1.03, 1.04, 1.045, 1.041, 1.021 and stays below 2 throughout, so none of the
    // limits cuts a step short.
    EXPECT_FLOAT_EQ(ride.speed_densha, 1 + 0.03f + 0.01f + 0.005f - 0.004f - 0.02f);
    lever.SetValue(3);
    EXPECT_EQ(ride.speed_densha, 3);
    ride.mascon_mode = 0;
    // The lever copies the ride's mode into its own field here. The setters differ between the two
    // controls: SetValue sets the speed on the lever but the mode on the button, whose SetValue2
    // sets the speed.
    lever.GetValue2();
    EXPECT_EQ(lever.mascon_mode, 0);
    r.button().SetValue(1);
    EXPECT_EQ(ride.mascon_mode, 1);
    r.button().SetValue2(4);
    EXPECT_EQ(ride.speed_densha, 4);
}

}  // namespace
