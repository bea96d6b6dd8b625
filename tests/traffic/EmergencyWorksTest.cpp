// The emergency and works lines in the ride scene: the speeds of their
// vehicles against the road in both directions, tapped and untapped, the
// exits and the pauses before the next vehicle, the right-edge re-entry at
// high train speeds, the siren on the first tap only, and the heart draws.
#include "hearts/SpecialsWorld.h"

#include "platform/Animator.h"
#include "traffic/kinkyu_Script.h"
#include "traffic/kinkyu_tap.h"
#include "traffic/work_Script.h"
#include "traffic/work_tap.h"

#include <gtest/gtest.h>

namespace {

using specials_testing::SpecialsWorld;
using trainride::kinkyu_Script;
using trainride::kinkyu_tap;
using trainride::work_Script;
using trainride::work_tap;

// The ride scene with the train held at one speed.
struct Road {
    SpecialsWorld w{0};
    explicit Road(float trainSpeed) {
        w.ride().zairaisen_SpeedSetting = 0;
        w.ride().speed_densha = trainSpeed;
        w.frames(1);  // the lines take the speed in
    }
    kinkyu_Script& kinkyu() { return w.named("KinkyuObject").component<kinkyu_Script>(); }
    work_Script& works() { return w.named("WorkObject").component<work_Script>(); }
    engine::GameObject& emergency() { return w.only("kinkyu"); }
    engine::GameObject& worksVehicle() { return w.only("work"); }
    static void placeX(engine::GameObject& o, float x) {
        const engine::Vec3 p = o.position();
        o.setPosition({x, p.y, p.z});
    }
    // Screen speed over one second from x.
    static float speedFrom(SpecialsWorld& w, engine::GameObject& o, float x) {
        placeX(o, x);
        w.frames(60);
        return o.position().x - x;
    }
    int heartEffects() {
        int n = 0;
        for (const auto& o : w.scene().objects()) n += o->name() == "heart_get" && !o->destroyPending();
        return n;
    }
};

// --- the emergency line ---

TEST(EmergencyLine, DrivesAtSevenOrFourteenAgainstTheRoadInEitherDirection) {
    struct Case {
        float train;
        int direction;  // migi_idou
        bool tapped;
        float screenSpeed;
    };
    const Case cases[] = {
        {0, 0, false, -7}, {0, 0, true, -14}, {0, 1, false, 7}, {0, 1, true, 14},
        {2, 0, false, 3.6f - 7}, {2, 0, true, 3.6f - 14}, {2, 1, false, 3.6f + 7}, {2, 1, true, 3.6f + 14},
        // Above 7 / 1.8 an untapped left-driving vehicle drifts right; tapped,
        // it goes left again while the train stays below 14 / 1.8.
        {5, 0, false, 9 - 7}, {5, 0, true, 9 - 14}, {7.5f, 0, true, 13.5f - 14}, {8, 0, true, 14.4f - 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "train " << c.train << " direction " << c.direction << " tapped "
                                        << c.tapped);
        Road road(c.train);
        road.kinkyu().migi_idou = c.direction;
        engine::GameObject& vehicle = road.emergency();
        if (c.tapped) road.w.tap(vehicle);
        EXPECT_NEAR(Road::speedFrom(road.w, vehicle, c.screenSpeed > 0 ? -8 : 8), c.screenSpeed, 1e-3);
        EXPECT_EQ(road.kinkyu().tap_kinkyu, c.tapped ? 1 : 0);
    }
}

// A vehicle that has left waits 0 to 9 seconds where it stands; then the
// next one comes from that side's edge in the other lane and direction.
TEST(EmergencyLine, AfterAnExitAPauseThenTheNextVehicleFromTheOtherSide) {
    struct Case {
        int direction;
        float exitX;
        float nextX, nextY, nextZ;
        bool mirrored;
    };
    for (const Case c : {Case{0, -23.01f, -23, -2.65f, 14, true}, Case{1, 23.01f, 23, -2.77f, 13, false}}) {
        SCOPED_TRACE(c.direction);
        Road road(0);
        road.kinkyu().migi_idou = c.direction;
        engine::GameObject* gone = &road.emergency();
        road.w.tap(*gone);
        Road::placeX(*gone, c.exitX);
        road.w.frames(1);
        EXPECT_EQ(road.kinkyu().ikkai, 1);
        EXPECT_EQ(road.kinkyu().tap_kinkyu, 0) << "the double speed ends with the exit";
        const int pause = road.kinkyu().machijikan;
        EXPECT_GE(pause, 0);
        EXPECT_LE(pause, 9);
        road.w.runFor(pause - 0.05);
        ASSERT_EQ(&road.emergency(), gone) << "still waiting";
        EXPECT_FLOAT_EQ(gone->position().x, c.exitX) << "it stands still while it waits";
        road.w.runFor(0.1);
        engine::GameObject& next = road.emergency();
        ASSERT_NE(&next, gone);
        EXPECT_EQ(road.kinkyu().migi_idou, 1 - c.direction);
        EXPECT_EQ(road.kinkyu().ikkai, 0);
        EXPECT_EQ(next.localScale().x < 0, c.mirrored);
        EXPECT_NEAR(next.position().y, c.nextY, 1e-5);
        EXPECT_NEAR(next.position().z, c.nextZ, 1e-5);
        EXPECT_NEAR(next.position().x, c.nextX, 0.75f) << "and it has set out";
        EXPECT_EQ(next.name(), road.kinkyu().car.at(std::size_t(road.kinkyu().car_shitei)).get()->name);
    }
}

// Carried off the right edge by a fast road, a left-driving vehicle comes
// back at -22 in the near lane at once, keeping the line's tapped flag.
TEST(EmergencyLine, AFastRoadCarriesItOffTheRightAndItComesBackOnTheLeft) {
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped);
        Road road(9);
        engine::GameObject* before = &road.emergency();
        if (tapped) road.w.tap(*before);
        Road::placeX(*before, 22.99f);
        road.w.frames(2);
        engine::GameObject& next = road.emergency();
        ASSERT_NE(&next, before);
        EXPECT_GT(next.position().x, -22.01f);
        EXPECT_LT(next.position().x, -21.5f);
        EXPECT_NEAR(next.position().y, -2.77f, 1e-5);
        EXPECT_GT(next.localScale().x, 0);
        EXPECT_EQ(road.kinkyu().migi_idou, 0);
        EXPECT_EQ(road.kinkyu().ikkai, 0);
        EXPECT_EQ(road.kinkyu().tap_kinkyu, tapped ? 1 : 0);
    }
}

// A tap on a vehicle standing out of view, waiting for its replacement,
// does not send the next one off at double speed.
TEST(EmergencyLine, ATapDuringThePauseIsNotHandedToTheNextVehicle) {
    Road road(0);
    engine::GameObject* gone = &road.emergency();
    Road::placeX(*gone, -23.5f);
    road.w.frames(1);
    road.w.tap(*gone);
    EXPECT_EQ(road.kinkyu().tap_kinkyu, 1);
    road.w.runFor(road.kinkyu().machijikan + 0.1);
    engine::GameObject& next = road.emergency();
    ASSERT_NE(&next, gone);
    EXPECT_EQ(road.kinkyu().tap_kinkyu, 0);
    EXPECT_NEAR(Road::speedFrom(road.w, next, -8), 7, 1e-3);
}

TEST(EmergencyTap, TheFirstTapSoundsItsOwnSirenAndLightsItUpLaterTapsDoNothing) {
    Road road(0);
    const char* sirens[] = {"siren_fire@KinkyuObject", "siren_ambulance@KinkyuObject", "siren_police@KinkyuObject"};
    engine::GameObject& vehicle = road.emergency();
    const std::string siren = sirens[road.kinkyu().car_shitei];
    kinkyu_tap& tap = vehicle.component<kinkyu_tap>();
    road.w.tap(vehicle);
    road.w.frames(1);
    EXPECT_EQ(road.w.played(siren), 1);
    EXPECT_TRUE(vehicle.component<engine::Animator>().getBool("tap_kinkyu"));
    EXPECT_EQ(vehicle.component<engine::Animator>().currentStateName(), "siren");
    EXPECT_EQ(tap.ikkai, 1);
    EXPECT_EQ(tap.ikkai2, 1);
    const int hearts = road.w.hearts().Heart();
    for (int i = 0; i < 5; ++i) road.w.tap(vehicle);
    EXPECT_EQ(road.w.played(siren), 1);
    EXPECT_EQ(tap.ikkai2, 1) << "no second draw";
    EXPECT_EQ(road.w.hearts().Heart(), hearts);
}

// The siren plays on the line's player, so it is not cut off when the
// vehicle goes; every vehicle starts untapped.
TEST(EmergencyTap, EachSirenMatchesItsTemplateNumber) {
    Road road(0);
    kinkyu_Script& line = road.kinkyu();
    for (int i = 0; i < 3; ++i) {
        line.car_shitei = i;
        line.tap_audio();
    }
    line.car_shitei = 3;
    line.tap_audio();
    EXPECT_EQ(road.w.played("siren_fire@KinkyuObject"), 1);
    EXPECT_EQ(road.w.played("siren_ambulance@KinkyuObject"), 1);
    EXPECT_EQ(road.w.played("siren_police@KinkyuObject"), 1);
}

// About one vehicle in ten earns a heart, shown just above it; none earns two.
template <class Tap>
void heartsOverManyVehicles(const char* templateName, int low, int high) {
    Road road(0);
    const engine::TemplateRef vehicle = road.w.templateNamed(templateName);
    std::vector<engine::GameObject*> vehicles;
    for (int i = 0; i < 400; ++i)
        vehicles.push_back(&road.w.scene().instantiate(vehicle, engine::Vec3{float(i % 9) - 4, -2.77f, 13}));
    road.w.frames(1);
    for (engine::GameObject* v : vehicles) {
        for (int tap = 0; tap < 3; ++tap) road.w.tap(*v);
        EXPECT_EQ(v->component<Tap>().ikkai2, 1);
    }
    const int hearts = road.w.hearts().Heart();
    EXPECT_GE(hearts, low);
    EXPECT_LE(hearts, high);
    EXPECT_EQ(road.heartEffects(), hearts);
    for (const auto& o : road.w.scene().objects()) {
        if (o->name() == "heart_get") {
            EXPECT_NEAR(o->position().y, -1.77f, 1e-4) << "one above the vehicle";
        }
    }
    EXPECT_TRUE(road.w.faults().empty()) << road.w.faults().front();
}

TEST(EmergencyTap, AboutOneVehicleInTenEarnsAHeart) {
    heartsOverManyVehicles<kinkyu_tap>("traffic_kinkyu_ambulance", 22, 60);
}

// --- the works line ---

TEST(WorksLine, CrawlsRightAtTwoAgainstTheRoadAtEveryTrainSpeed) {
    for (const float train : {0.f, 2.f, 6.f}) {
        SCOPED_TRACE(train);
        Road road(train);
        EXPECT_NEAR(Road::speedFrom(road.w, road.worksVehicle(), -20), 1.8f * train + 2, 1e-3);
        EXPECT_NEAR(road.worksVehicle().position().y, -2.05f, 1e-5);
        EXPECT_NEAR(road.worksVehicle().position().z, 20, 1e-5);
    }
}

TEST(WorksLine, AfterTheRightEdgeAPauseThenTheNextFromTheLeft) {
    Road road(0);
    engine::GameObject* gone = &road.worksVehicle();
    Road::placeX(*gone, 23);
    road.w.frames(1);
    EXPECT_EQ(road.works().ikkai, 1);
    const int pause = road.works().machijikan;
    EXPECT_GE(pause, 0);
    EXPECT_LE(pause, 9);
    road.w.runFor(pause - 0.05);
    EXPECT_EQ(&road.worksVehicle(), gone);
    road.w.runFor(0.1);
    engine::GameObject& next = road.worksVehicle();
    ASSERT_NE(&next, gone);
    EXPECT_NEAR(next.position().x, -23, 0.2f);
    EXPECT_GT(next.localScale().x, 0);
    EXPECT_EQ(road.works().ikkai, 0);
}

TEST(WorksTap, TheFirstTapPlaysTheVehiclesOwnSound) {
    Road road(0);
    const char* sounds[] = {"work_digger", "work_crane", "work_dump", "work_roller", "work_mixer",
                            "work_bulldozer", "work_loader", "work_forklift", "work_platform", "work_sweeper"};
    engine::GameObject& vehicle = road.worksVehicle();
    const std::string sound = std::string(sounds[road.works().car_shitei]) + "@WorkObject";
    for (int i = 0; i < 3; ++i) road.w.tap(vehicle);
    EXPECT_EQ(road.w.played(sound), 1);
    EXPECT_EQ(vehicle.component<work_tap>().ikkai, 1);
    EXPECT_EQ(vehicle.component<work_tap>().ikkai2, 1);
    // Each template with its own sound, by number.
    for (int i = 0; i < 10; ++i) {
        const std::string own = std::string(sounds[i]) + "@WorkObject";
        const int before = road.w.played(own);
        road.works().car_shitei = i;
        road.works().tap_audio();
        EXPECT_EQ(road.w.played(own), before + 1) << own;
    }
}

TEST(WorksTap, AboutOneVehicleInTwentyEarnsAHeart) { heartsOverManyVehicles<work_tap>("traffic_work_crane", 8, 34); }

}  // namespace
