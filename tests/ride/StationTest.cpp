// Stations in the ride scene as shipped: the station button, a called
// station's approach, stop and departure in automatic mode, its pass in
// master-controller mode, the gauge's count, and the start station.
#include "ride/SceneryWorld.h"

#include "ride/Eki_BTN.h"
#include "ride/Eki_Script.h"
#include "ride/Eki_Start_Script.h"
#include "ride/Eki_gage.h"

#include <gtest/gtest.h>

namespace {

using namespace ride_testing;
using trainride::Eki_BTN;
using trainride::Eki_gage;
using trainride::Eki_Script;

// Taps the first live station button and returns the newest station, so an untapped button must be
// in the scene. The plain reference is good only until the station leaves; tests that run that far
// keep an ObjectRef beside it.
engine::GameObject& callStation(RideWorld& r) {
    r.world->engine->tap(firstLive<Eki_BTN>(r).gameObject());
    return *liveNamed(r, "Eki").back();
}

Eki_Script& station(engine::GameObject& object) { return object.component<Eki_Script>(); }
// The gauge sits on its own object, not on the station. The station writes the step into
// ekisha_ichi and the gauge turns it into a picture.
Eki_gage& gauge(RideWorld& r) { return r.world->named("Ekigage_Object").component<Eki_gage>(); }

// --- the station button ---

TEST(StationButton, CallsAStationFarLeftWithTheChimeAndBlocksModeChanges) {
    RideWorld r;
    Eki_BTN& button = firstLive<Eki_BTN>(r);
    r.world->engine->tap(button.gameObject());
    EXPECT_EQ(r.count("pinpon@" + button.gameObject().name()), 1);
    // The block is in force as soon as the tap returns, before any frame has run, so there is no
    // gap in which the mode could still change.
    EXPECT_EQ(r.button().eki_dousa, 1);
    ASSERT_EQ(liveNamed(r, "Eki").size(), 1u);
    EXPECT_EQ(liveNamed(r, "Eki")[0]->position(), (engine::Vec3{-80, -1.708f, 37}));
    ASSERT_EQ(liveNamed(r, "ekigage_call").size(), 1u);
    EXPECT_EQ(liveNamed(r, "ekigage_call")[0]->parent(), &r.world->named("Canvas"));
    r.frames(1);
    EXPECT_EQ(loggedCount(r, "hoge = 1"), 2) << "the station reports the mode block twice on start";
}

TEST(StationButton, ATappedOneStopsRisingIgnoresMoreTapsAndGoesAfterItsTapAnimation) {
    RideWorld r;
    toAutomatic(r);
    Eki_BTN& button = firstLive<Eki_BTN>(r);
    engine::ObjectRef object(&button.gameObject());
    r.frames(10);
    const float before = object->position().y;
    r.frames(10);
    EXPECT_GT(object->position().y, before) << "an untapped station button rises like the others";
    r.world->engine->tap(*object);
    // The second tap comes before any frame, while the button is still there, so the button itself
    // has to remember that it was used.
    r.world->engine->tap(*object);
    EXPECT_EQ(liveNamed(r, "Eki").size(), 1u);
    EXPECT_EQ(r.count("pinpon@" + object->name()), 1);
    const float tappedAt = object->position().y;
    // The button must still exist after 50 frames and be gone after 70, which puts the end of the
    // tap animation between about 0.83 and 1.17 seconds.
    r.frames(50);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->position().y, tappedAt);
    EXPECT_TRUE(object->component<engine::Animator>().getBool("tap"));
    r.frames(20);
    EXPECT_FALSE(object) << "it goes once its tap animation has played";
}

// --- a called station in automatic mode ---

class StationInAutomaticMode : public testing::Test {
protected:
    // Each test gets a new ride that is already in automatic mode when its body starts.
    void SetUp() override { toAutomatic(r); }
    RideWorld r;
};

TEST_F(StationInAutomaticMode, BrakesFromItsFirstStepStopsAtTheStoppingPointAndDepartsTwoSecondsLater) {
    engine::GameObject& object = callStation(r);
    engine::ObjectRef stationRef(&object);
    r.frames(1);
    EXPECT_EQ(r.ride().shuppatsu_shinkou, 1) << "the station hold starts with the first braking step";
    // Exactly one braking step of 0.0001 has been taken off the cruising speed of 2.
    EXPECT_EQ(r.ride().speed_densha, 2 - 0.0001f);
    EXPECT_EQ(loggedCount(r, "減速してるの？"), 1);

    // Starts at 1 to include the frame run above. The limit of 4000 keeps a station that never
    // stops from hanging the test.
    int approach = 1;
    while (station(object).teishi == 0 && approach < 4000) {
        r.frames(1);
        ++approach;
    }
    ASSERT_EQ(station(object).teishi, 1);
    // The last frame is the stop itself and logs no braking, hence one less than the number of
    // frames.
    EXPECT_EQ(loggedCount(r, "減速してるの？"), approach - 1) << "every braking step says so";
    // Braking alone would not get here: 4000 steps of 0.0001 take only 0.4 off the speed. The stop
    // sets the speed to 0.
    EXPECT_EQ(r.ride().speed_densha, 0);
    EXPECT_GE(object.position().x, 2);
    EXPECT_LT(object.position().x, 2.1f) << "it comes to rest a little beyond the stopping point";
    for (const char* line : {"停止中", "駅停車", "発車指示", "発車する"}) EXPECT_TRUE(logged(r, line)) << line;
    EXPECT_EQ(r.count("door@Eki"), 1);
    EXPECT_EQ(r.button().eki_dousa, 0) << "mode changes are allowed again at the stop";

    // 118 frames are about 1.97 seconds, and the two after the checks complete the 2 seconds. The
    // hold, the zero speed and the silent bell must all last until then.
    r.frames(118);  // just short of 2 seconds
    EXPECT_EQ(r.ride().shuppatsu_shinkou, 1);
    EXPECT_EQ(r.ride().speed_densha, 0);
    EXPECT_EQ(r.count("bell@Eki"), 0);
    r.frames(2);
    EXPECT_EQ(r.ride().shuppatsu_shinkou, 0);
    EXPECT_EQ(r.count("bell@Eki"), 1);
    // The train only moves in the frame after the hold ends, since cruising is what raises the
    // speed again.
    r.frames(1);
    EXPECT_GT(r.ride().speed_densha, 0) << "cruising takes the train on again";
    EXPECT_TRUE(runUntil(r, [&] { return !stationRef; }, 2000)) << "the station goes beyond x 30";
    EXPECT_GT(r.ride().speed_densha, 2);
}

// The mode button is free again once the train stands at the station: to
// master-controller mode the train waits for the lever; back to automatic
// it leaves at once. Either way the hold ends two seconds after the stop.
TEST_F(StationInAutomaticMode, TheModeButtonWorksDuringTheWaitAndTheHoldStillEndsOnTime) {
    // One press leaves the ride in master-controller mode; two bring it back to automatic.
    for (int presses : {1, 2}) {
        SCOPED_TRACE(presses);
        // Uses its own ride rather than the fixture's, because each pass has to begin with a fresh
        // scene and an unused station button.
        RideWorld w;
        toAutomatic(w);
        engine::GameObject& object = callStation(w);
        ASSERT_TRUE(runUntil(w, [&] { return station(object).teishi == 1; }, 4000));
        w.frames(30);
        for (int i = 0; i < presses; ++i) w.tapModeButton();
        EXPECT_TRUE(w.world->scene().findWithTag("error") == nullptr) << "no refusal at the station";
        EXPECT_EQ(w.ride().mascon_mode, presses == 1 ? 1 : 0);
        // Returning to automatic gives the speed of 2 at once, even though shuppatsu_shinkou is
        // still 1. The mode switch does not wait for the hold.
        EXPECT_EQ(w.ride().speed_densha, presses == 1 ? 0 : 2);
        // Together with the 30 frames before the presses this makes 118, so the wait is still
        // counted from the stop and is not restarted by a press.
        w.frames(88);  // just short of 2 seconds after the stop
        EXPECT_EQ(w.ride().shuppatsu_shinkou, 1);
        w.frames(2);
        EXPECT_EQ(w.ride().shuppatsu_shinkou, 0);
        w.frames(60);
        if (presses == 1) EXPECT_EQ(w.ride().speed_densha, 0) << "master-controller mode waits for the lever";
        else EXPECT_GE(w.ride().speed_densha, 2) << "automatic mode runs on";
        // front() on an empty list is not reached here: the message is only built when the check
        // fails, and then there is at least one fault.
        EXPECT_TRUE(w.world->events.faults.empty()) << w.world->events.faults.front();
    }
}

TEST_F(StationInAutomaticMode, ABulletTrainIsHeldToCruisingSpeedThroughTheApproach) {
    r.ride().shinkansen_henkou();
    ASSERT_EQ(r.ride().speed_densha, 6);
    engine::GameObject& object = callStation(r);
    r.frames(1);
    EXPECT_LE(r.ride().speed_densha, 2);
    // The highest value over the whole approach is kept, because the speed at the stop is 0 and
    // would hide a short rise on the way.
    float highest = 0;
    for (int i = 0; i < 4000 && station(object).teishi == 0; ++i) {
        r.frames(1);
        highest = std::max(highest, r.ride().speed_densha);
    }
    EXPECT_LE(highest, 2);
    EXPECT_EQ(station(object).teishi, 1);
}

TEST_F(StationInAutomaticMode, TheGaugeCountsItsSixPicturesDownAsTheStationComesIn) {
    engine::GameObject& object = callStation(r);
    std::vector<std::string> shown;
    while (station(object).teishi == 0) {
        r.frames(1);
        const auto pictures = live(r, "ekigage");
        ASSERT_LE(pictures.size(), 1u) << "one gauge picture at a time";
        // The picture is made anew in each frame, so a name is noted only when it differs from the
        // last one. Hundreds of frames shrink to the list of changes.
        if (!pictures.empty() && (shown.empty() || shown.back() != pictures[0]->name()))
            shown.push_back(pictures[0]->name());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ekigage_5", "ekigage_4", "ekigage_3", "ekigage_2", "ekigage_1",
                                               "ekigage_0"}));
    EXPECT_TRUE(live(r, "ekigage").empty()) << "the gauge is clear at the stop";
    // Step 7 is the one without a picture. The station's own progress goes back to 0 at the same
    // point, ready to count from the beginning.
    EXPECT_EQ(gauge(r).ekisha_ichi, 7);
    EXPECT_EQ(station(object).gage_ikkai, 0);
    EXPECT_EQ(r.count("approach@Eki"), 1);
}

// --- a called station in master-controller mode ---

TEST(StationInMasterControllerMode, AStandingTrainLeavesTheStationAtTheStartWithNoStepOrSound) {
    RideWorld r;
    engine::GameObject& object = callStation(r);
    r.frames(120);
    // The station moves with the train's speed, so at speed 0 it does not move at all, and with no
    // movement no gauge step is taken either.
    EXPECT_EQ(object.position().x, -80);
    EXPECT_EQ(r.count("approach@Eki"), 0);
    EXPECT_TRUE(live(r, "ekigage").empty());
    EXPECT_EQ(gauge(r).ekisha_ichi, 0);
    EXPECT_EQ(r.button().eki_dousa, 1);
}

TEST(StationInMasterControllerMode, ScrollsThroughAndReleasesTheModeBlockPastFifteen) {
    RideWorld r;
    engine::GameObject& object = callStation(r);
    engine::ObjectRef stationRef(&object);
    // Written directly, without the lever. A speed well above cruising shows that a station in
    // this mode does not hold the train back.
    r.ride().speed_densha = 6;  // the lever stands in neutral: the speed holds
    bool releasedEarly = false;
    // stationRef is tested first because object must not be read once the station has been
    // removed.
    while (stationRef && object.position().x <= 15) {
        // Looks at the flag before each frame, at positions up to 15 only. The release is then
        // expected one frame after the station has passed 15.
        releasedEarly = releasedEarly || r.button().eki_dousa == 0;
        r.frames(1);
    }
    EXPECT_FALSE(releasedEarly);
    r.frames(1);
    EXPECT_EQ(r.button().eki_dousa, 0);
    EXPECT_TRUE(runUntil(r, [&] { return !stationRef; }, 600));
    EXPECT_EQ(r.ride().speed_densha, 6) << "no braking and no stop";
    EXPECT_FALSE(logged(r, "駅停車"));
    EXPECT_FALSE(logged(r, "減速してるの？"));
    EXPECT_EQ(r.count("approach@Eki"), 1);
}

// --- the gauge's steps, tested against the station's x of the previous frame ---

struct GaugeStepCase {
    float previousX;
    int progressBefore;
    int stepShown;  // -1: the gauge was not written
    int progressAfter;
};

void PrintTo(const GaugeStepCase& c, std::ostream* os) {
    *os << "previous x " << c.previousX << ", count at " << c.progressBefore;
}

class GaugeSteps : public testing::TestWithParam<GaugeStepCase> {};

// Puts the station into a chosen state and runs one frame. The train stands, so no movement mixes
// in, and the outcome depends only on the previous x and the count.
TEST_P(GaugeSteps, TakeAStepOnlyInsideItsOpenIntervalAndInOrder) {
    const GaugeStepCase& c = GetParam();
    RideWorld r;  // master-controller mode, the train standing: the station stays put
    engine::GameObject& object = callStation(r);
    station(object).ekisha_x = c.previousX;
    station(object).gage_ikkai = c.progressBefore;
    // This is the value ikkai has once the approach sound has played, so each case starts as if
    // the sound were over.
    station(object).ikkai = 1;
    // -1 is not a step, so finding it afterwards proves that nothing was written, even in the case
    // that expects step 0.
    gauge(r).ekisha_ichi = -1;
    r.frames(1);
    EXPECT_EQ(gauge(r).ekisha_ichi, c.stepShown);
    EXPECT_EQ(station(object).gage_ikkai, c.progressAfter);
}

// The borders -60 and -50 belong to no step, while -59.9 does. At -45 a count of 2 takes step 2,
// but a count of 1 takes nothing, so a missed step is not made up later. Step 7 puts the count
// back to 0.
INSTANTIATE_TEST_SUITE_P(Stations, GaugeSteps,
                         testing::Values(GaugeStepCase{-70, 0, 0, 1}, GaugeStepCase{-60, 1, -1, 1}, GaugeStepCase{-59.9f, 1, 1, 2},
                                         GaugeStepCase{-50, 2, -1, 2}, GaugeStepCase{-45, 2, 2, 3}, GaugeStepCase{-45, 1, -1, 1},
                                         GaugeStepCase{-25, 4, 4, 5}, GaugeStepCase{-5, 6, 6, 7}, GaugeStepCase{-1, 7, -1, 7},
                                         GaugeStepCase{0.5f, 7, 7, 0}, GaugeStepCase{1.99f, 6, -1, 6}));

TEST(GaugeSteps, TheApproachSoundPlaysOnceForAStation) {
    RideWorld r;
    engine::GameObject& object = callStation(r);
    // Two different positions in two frames give the sound two chances to play; ikkai is what
    // limits it to one.
    station(object).ekisha_x = -79;
    r.frames(1);
    station(object).ekisha_x = -65;
    r.frames(1);
    EXPECT_EQ(r.count("approach@Eki"), 1);
    EXPECT_EQ(station(object).ikkai, 1);
}

// --- the gauge display ---

TEST(StationGauge, ReMakesThePictureOfTheStepInEveryFrameAndClearsItAtStepSeven) {
    RideWorld r;
    // Drives the gauge by hand with no station in the scene, so nothing else writes the step.
    gauge(r).ekisha_ichi = 1;
    r.frames(1);
    ASSERT_EQ(live(r, "ekigage").size(), 1u);
    engine::ObjectRef first(live(r, "ekigage")[0]);
    // The pictures are taken from the end of the list: step n shows entry 6 - n, so step 1 gives
    // entry 5 and step 6 gives entry 0.
    EXPECT_EQ(first->name(), "ekigage_5") << "entry 5 first";
    EXPECT_EQ(first->parent(), &r.world->named("Canvas"));
    r.frames(1);
    EXPECT_FALSE(first) << "made anew in every frame step";
    ASSERT_EQ(live(r, "ekigage").size(), 1u);
    gauge(r).ekisha_ichi = 6;
    r.frames(1);
    EXPECT_EQ(live(r, "ekigage")[0]->name(), "ekigage_0");
    gauge(r).ekisha_ichi = 7;
    // Several frames, because the gauge keeps running at step 7 and must stay empty without a
    // fault when there is no picture left to remove.
    r.frames(3);
    EXPECT_TRUE(live(r, "ekigage").empty());
    EXPECT_TRUE(r.world->events.faults.empty()) << r.world->events.faults.front();
}

// --- the start station ---

TEST(StartStation, LetsGoOfTheStationHoldTwoSecondsIntoTheRideThenRollsAway) {
    RideWorld r;
    // The hold is set by hand here, so the test can see the start station let it go.
    r.ride().shuppatsu_shinkou = 1;
    // 119 frames fall just short of 2 seconds and 121 lie just past them, which leaves a frame of
    // room on either side.
    r.frames(119);
    EXPECT_EQ(r.ride().shuppatsu_shinkou, 1);
    r.frames(2);
    EXPECT_EQ(r.ride().shuppatsu_shinkou, 0);
    engine::ObjectRef start(&r.world->named("Ekisha"));
    EXPECT_EQ(start->position().x, 2) << "it stands while the train stands";
    r.ride().speed_densha = 2;
    r.frames(1, 0.5);
    // Half a second at speed 2 moves it by 1.4 x 2 x 0.5 = 1.4, from 2 to 3.4.
    EXPECT_FLOAT_EQ(start->position().x, 2 + 1.4f * 2 * 0.5f);
    EXPECT_TRUE(runUntil(r, [&] { return !start; }, 100, 0.5));
}

}  // namespace
