// The road in the ride scene as the game ships it: the two car lines (lanes,
// speeds against the road and on the screen, exits and replacements), the
// tap on a car (hop and its one heart draw), and the bus with its stop (the
// stop request, pulling up, scrolling away with the landscape, the next bus).
#include "hearts/SpecialsWorld.h"

#include "platform/Animator.h"
#include "traffic/Car_Script.h"
#include "traffic/Car_Script2.h"
#include "traffic/bus_Script.h"
#include "traffic/bus_tap.h"
#include "traffic/car_tap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using specials_testing::SpecialsWorld;

struct RoadLines {
    SpecialsWorld w{0};
    // The train holds this speed: cruising adds nothing above its setting.
    void speed(float v) {
        w.ride().zairaisen_SpeedSetting = 0;
        w.ride().speed_densha = v;
    }
    trainride::CarLine& line(const std::string& object) {
        return *dynamic_cast<trainride::CarLine*>(w.named(object).components().front().get());
    }
    trainride::bus_Script& busLine() { return w.named("BusObject").component<trainride::bus_Script>(); }
    engine::GameObject& bus() { return w.only("bus"); }
    trainride::bus_tap& busTap() { return bus().component<trainride::bus_tap>(); }
    engine::GameObject& stop() { return w.only("busStop"); }
    int bells() const {
        int n = 0;
        for (const auto& s : w.world->events.sounds) n += s.rfind("bus_bell@", 0) == 0;
        return n;
    }
    int sparkles() const { return w.played("kirarin@heart_controller"); }
    static void place(engine::GameObject& o, float x) {
        const engine::Vec3 p = o.position();
        o.setPosition({x, p.y, p.z});
    }
};

// --- the car lines ---

struct LineCase {
    const char* object;
    const char* tag;
    float own;  // speed against the road
    float farY, farZ, nearY, nearZ;
};
const LineCase kLines[] = {
    {"CarObject", "car_0", 6, -2.4f, 18, -3.07f, 9},
    {"CarObject2", "car_1", 6.5f, -2.6f, 15, -2.9f, 11},
};

// What one car did while it was on the road: where it first stood, how far
// it went each second, in which lane, facing which way.
struct CarTrip {
    std::uint64_t id;
    engine::Vec3 first;
    float lastX = 0;
    double seconds = 0;  // of driving, after its first step
    bool mirrored = false;
    int frames = 0;
    float speed() const { return seconds > 0 ? float((lastX - first.x) / seconds) : 0; }
};

// Frame steps for that many seconds, noting every car of the line; also
// checks that at every step exactly one car of the line remains.
std::vector<CarTrip> follow(RoadLines& r, const char* tag, double seconds) {
    std::vector<CarTrip> trips;
    const double until = r.w.now() + seconds;
    while (r.w.now() + 1e-9 < until) {
        r.w.frames(1);
        engine::GameObject& car = r.w.only(tag);
        if (trips.empty() || trips.back().id != car.creationNumber()) {
            trips.push_back({car.creationNumber(), car.position(), car.position().x, 0, car.localScale().x < 0, 0});
            continue;
        }
        CarTrip& trip = trips.back();
        if (trip.lastX != car.position().x) trip.seconds += 1.0 / 60;
        trip.lastX = car.position().x;
        trip.frames++;
        EXPECT_EQ(car.position().y, trip.first.y);
        EXPECT_EQ(car.position().z, trip.first.z);
    }
    return trips;
}

// With the train standing or slow, the cars take turns: left in the near
// lane at the line's own speed minus the road's, right in the far lane,
// mirrored, at the two added; each new car comes in where the last one left.
TEST(CarLines, TakeTurnsLeftInTheNearLaneAndRightInTheFarLane) {
    for (const LineCase& c : kLines) {
        for (float v : {0.0f, 2.0f}) {
            SCOPED_TRACE(std::string(c.tag) + " at train speed " + std::to_string(v));
            RoadLines r;
            r.speed(v);
            const std::vector<CarTrip> trips = follow(r, c.tag, 60);
            ASSERT_GE(trips.size(), 4u);
            const float road = 1.8f * v;
            for (std::size_t i = 1; i + 1 < trips.size(); ++i) {
                const CarTrip& t = trips[i];
                const bool right = t.mirrored;
                SCOPED_TRACE(i);
                EXPECT_NE(right, trips[i - 1].mirrored) << "direction and lane change at every exit";
                EXPECT_FLOAT_EQ(t.first.y, right ? c.farY : c.nearY);
                EXPECT_FLOAT_EQ(t.first.z, right ? c.farZ : c.nearZ);
                EXPECT_FLOAT_EQ(t.first.x, right ? -23 : 23) << "comes in at the edge the last one left by";
                EXPECT_NEAR(t.speed(), right ? road + c.own : road - c.own, 0.02);
            }
        }
    }
}

TEST(CarLines, TheFirstCarsDriveLeftInTheNearLane) {
    RoadLines r;
    r.speed(0);
    auto& first = r.line("CarObject");
    EXPECT_EQ(first.migi_idou, 0);
    const engine::GameObject& car0 = r.w.only("car_0");
    EXPECT_FLOAT_EQ(car0.position().y, -3.07f);
    EXPECT_GT(car0.position().x, -8) << "on the screen from the start";
    EXPECT_LT(car0.position().x, 8);
    // The second line's first car stood at the left edge: it was replaced at
    // once by one driving right in the far lane.
    EXPECT_EQ(r.line("CarObject2").migi_idou, 1);
    EXPECT_FLOAT_EQ(r.w.only("car_1").position().z, 15);
    EXPECT_LT(r.w.only("car_1").localScale().x, 0);
}

// The replacement follows an exit at the next frame: the car that has left
// stands past the edge for no more than a frame step or two.
TEST(CarLines, AReplacementFollowsAnExitAtTheNextFrame) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.tag);
        RoadLines r;
        r.speed(0);
        const std::vector<CarTrip> trips = follow(r, c.tag, 40);
        ASSERT_GE(trips.size(), 3u);
        for (std::size_t i = 1; i + 1 < trips.size(); ++i) {
            const CarTrip& t = trips[i];
            const int travelling = int(std::ceil(46 / c.own * 60));
            EXPECT_LE(t.frames, travelling + 3) << "from edge to edge, then gone within a frame or two";
        }
    }
}

// Above 6 / 1.8 (6.5 / 1.8) the road outruns the left-driving cars: they
// drift right and come back in at -22, still driving left, and no car drives
// right until the train slows down.
TEST(CarLines, AFastTrainLeavesTheCarsBehindUntilItSlows) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.tag);
        RoadLines r;
        const float v = 5;
        r.speed(v);
        follow(r, c.tag, 10);  // the second line's first car drives right, off the screen
        const std::vector<CarTrip> trips = follow(r, c.tag, 40);
        ASSERT_GE(trips.size(), 3u);
        for (std::size_t i = 1; i < trips.size(); ++i) {
            const CarTrip& t = trips[i];
            EXPECT_FALSE(t.mirrored);
            EXPECT_FLOAT_EQ(t.first.x, -22);
            EXPECT_FLOAT_EQ(t.first.y, c.nearY);
            EXPECT_FLOAT_EQ(t.first.z, c.nearZ);
            if (i + 1 < trips.size()) {
                EXPECT_NEAR(t.speed(), 1.8f * v - c.own, 0.02);
            }
        }
        EXPECT_EQ(r.line(c.object).migi_idou, 0);
        r.speed(0);
        const std::vector<CarTrip> slower = follow(r, c.tag, 20);
        ASSERT_GE(slower.size(), 2u);
        EXPECT_TRUE(slower[1].mirrored) << "once it has left on the left, the next one drives right";
    }
}

TEST(CarLines, TheThresholdSpeedsFollowTheOwnSpeeds) {
    // Just below the threshold a left-driving car still creeps left; just above it, right.
    for (const LineCase& c : kLines) {
        for (const auto& [v, leftward] : {std::pair{c.own / 1.8f - 0.05f, true}, std::pair{c.own / 1.8f + 0.05f, false}}) {
            SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(v));
            RoadLines r;
            r.speed(v);
            r.w.runFor(5);  // the second line's first car drives right, off the screen
            ASSERT_EQ(r.line(c.object).migi_idou, 0);
            engine::GameObject& car = r.w.only(c.tag);
            RoadLines::place(car, 0);
            r.w.frames(2);
            const float x = car.position().x;
            r.w.frames(60);
            EXPECT_EQ(car.position().x < x, leftward);
        }
    }
}

// --- the tap on a car ---

TEST(CarTap, EachTapSoundsAndHopsAndBothHopsEndAtTheRestingHeight) {
    RoadLines r;
    r.speed(0);
    engine::GameObject& car = r.w.only("car_0");
    const float rest = car.position().y;
    const std::string sound = std::string(car.component<trainride::car_tap>().se.name()) + "@" + car.name();
    r.w.tap(car);
    EXPECT_FLOAT_EQ(car.position().y, rest + 0.3f);
    r.w.frames(1);
    r.w.tap(car);  // within 0.05 seconds of the first
    EXPECT_FLOAT_EQ(car.position().y, rest + 0.6f);
    EXPECT_EQ(r.w.played(sound), 2);
    r.w.frames(2);
    EXPECT_FLOAT_EQ(car.position().y, rest + 0.3f) << "the first hop has ended";
    r.w.runFor(0.1);
    EXPECT_FLOAT_EQ(car.position().y, rest);
    EXPECT_EQ(car.component<trainride::car_tap>().ikkai2, 1) << "only the first tap drew";
}

// Only the first tap on each car draws, one chance in 12; a lucky one shows
// the heart 1.3 above where the car drives (the hop is still up) and adds one.
TEST(CarTap, ACarEarnsAtMostOneHeartAndAboutOneInTwelveDoes) {
    RoadLines r;
    r.speed(0);
    constexpr int kCars = 600;
    int lucky = 0;
    std::uint64_t last = 0;
    for (int i = 0; i < kCars; ++i) {
        engine::GameObject& car = r.w.only("car_0");
        ASSERT_NE(car.creationNumber(), last) << "a new car each time";
        last = car.creationNumber();
        const engine::Vec3 rest = car.position();
        const int before = r.sparkles();
        for (int tap = 0; tap < 3; ++tap) r.w.tap(car);
        EXPECT_EQ(car.component<trainride::car_tap>().ikkai2, 1);
        if (r.sparkles() > before) {
            ++lucky;
            EXPECT_EQ(r.sparkles(), before + 1);
            const engine::GameObject* heart = nullptr;
            for (const auto& o : r.w.scene().objects())
                if (o->name() == "heart_get") heart = o.get();
            ASSERT_NE(heart, nullptr);
            EXPECT_FLOAT_EQ(heart->position().x, rest.x);
            EXPECT_NEAR(heart->position().y, rest.y + 1.3f, 1e-5);
            EXPECT_FLOAT_EQ(heart->position().z, rest.z);
        }
        // Send it past the edge it drives to: the next car comes.
        RoadLines::place(car, car.localScale().x < 0 ? 30 : -30);
        while (r.w.only("car_0").creationNumber() == last) r.w.frames(1);
    }
    EXPECT_GE(lucky, 28);
    EXPECT_LE(lucky, 78) << "about one car in twelve";
    EXPECT_EQ(r.w.hearts().Heart(), lucky);
    EXPECT_TRUE(r.w.faults().empty()) << r.w.faults().front();
}

// At the heart controller's cap a lucky car still shows its heart; the count stays.
TEST(CarTap, AtTheCapALuckyCarStillShowsItsHeart) {
    RoadLines r;
    r.w.hearts().heart = 1000;
    r.speed(0);
    for (int i = 0; i < 300 && r.sparkles() == 0; ++i) {
        engine::GameObject& car = r.w.only("car_0");
        r.w.tap(car);
        RoadLines::place(car, car.localScale().x < 0 ? 30 : -30);
        const std::uint64_t last = car.creationNumber();
        while (r.w.only("car_0").creationNumber() == last) r.w.frames(1);
    }
    ASSERT_EQ(r.sparkles(), 1);
    EXPECT_NE(r.w.liveNamed("heart_get"), nullptr);
    EXPECT_EQ(r.w.hearts().Heart(), 1000);
}

// --- the bus and its stop ---

TEST(Bus, WithTheTrainStandingItCrossesLeftAtFive) {
    RoadLines r;
    r.speed(0);
    engine::GameObject& bus = r.bus();
    EXPECT_NEAR(bus.position().x, 16 - 5 * 2 / 60.0f, 1e-4) << "it came in at x 16, two frame steps ago";
    EXPECT_FLOAT_EQ(bus.position().y, -3.23f);
    EXPECT_FLOAT_EQ(bus.position().z, 7);
    r.w.frames(2);
    const float x = bus.position().x;
    r.w.runFor(1);
    EXPECT_NEAR(bus.position().x, x - 5, 1e-3);
    EXPECT_EQ(r.stop().position(), (engine::Vec3{-16.3f, -3.27f, 5})) << "the stop waits out of view";
}

// A tap rings, shows the sign for a second and requests the stop; the stop
// stays at its waiting place while the landscape stands, the bus drives up
// to it and stands there; when the train moves both scroll off to the
// right, the stop goes back to its place and the bus can be tapped again.
TEST(Bus, ATappedBusPullsUpAtTheStopAndLeavesWithIt) {
    RoadLines r;
    r.speed(0);
    r.w.frames(1);
    r.w.tap(r.bus());
    EXPECT_EQ(r.bells(), 1);
    EXPECT_EQ(r.w.live("tomari").size(), 1u);
    EXPECT_EQ(r.w.only("tomari").position(), (engine::Vec3{0, 0, 5}));
    EXPECT_EQ(r.busTap().tomaru, 1);
    EXPECT_EQ(r.busTap().ikkai, 1);
    const int sparkles = r.sparkles();
    r.w.frames(1);
    r.w.tap(r.bus());  // ignored completely: no bell, no sign, no draw
    EXPECT_EQ(r.bells(), 1);
    EXPECT_EQ(r.w.live("tomari").size(), 1u);
    EXPECT_EQ(r.sparkles(), sparkles);
    r.w.runFor(1.0);
    EXPECT_TRUE(r.w.live("tomari").empty()) << "the sign shows for one second";

    r.w.runFor(10);
    const float stood = r.bus().position().x;
    EXPECT_GE(stood, -17);
    EXPECT_LT(stood, -16);
    EXPECT_FLOAT_EQ(r.stop().position().x, -16.3f);
    EXPECT_EQ(r.busLine().Tomaru(), 2);
    EXPECT_EQ(r.busTap().tomaru, 2);
    EXPECT_EQ(r.bus().component<engine::Animator>().speed, 0) << "the bus stands still";
    EXPECT_EQ(r.w.logged("1回目-171回目-17"), 1);
    r.w.runFor(5);
    EXPECT_FLOAT_EQ(r.bus().position().x, stood) << "while the train stands, so do bus and stop";

    r.speed(3);
    r.w.runFor(3);
    EXPECT_NEAR(r.bus().position().x - r.stop().position().x, stood + 16.3f, 0.1) << "they scroll together";
    EXPECT_NEAR(r.bus().position().x, stood + 5.4f * 3, 0.1);
    while (r.busTap().ikkai == 1) r.w.frames(1);
    EXPECT_EQ(r.stop().position(), (engine::Vec3{-16.3f, -3.27f, 5})) << "back at its waiting place";
    EXPECT_EQ(r.busTap().tomaru, 0);
    r.w.runFor(0.5);
    EXPECT_EQ(r.busLine().Tomaru(), 0);
    EXPECT_EQ(r.bus().component<engine::Animator>().speed, 1) << "it drives again";
    EXPECT_GE(r.bus().position().x, 39) << "held out of view while the train is fast";
    EXPECT_LE(r.bus().position().x, 40.1f);
    r.w.tap(r.bus());
    EXPECT_EQ(r.bells(), 2) << "the tap is accepted again";
    EXPECT_EQ(r.w.live("busStop").size(), 1u);
}

// Tapped when already left of the stop, the bus never stops; with the train
// standing it drives off on the left and the next bus comes from the right.
TEST(Bus, ABusTappedLeftOfTheStopDrivesOffAndIsReplaced) {
    RoadLines r;
    r.speed(0);
    r.w.frames(1);
    RoadLines::place(r.bus(), -18);
    const std::uint64_t first = r.bus().creationNumber();
    r.w.tap(r.bus());
    r.w.runFor(2);
    EXPECT_LE(r.bus().position().x, -23);
    EXPECT_EQ(r.busLine().ikkai, 1);
    const int wait = r.busLine().machijikan;
    EXPECT_GE(wait, 10);
    EXPECT_LE(wait, 29);
    r.w.runFor(wait - 1.5);
    EXPECT_EQ(r.bus().creationNumber(), first);
    r.w.runFor(1);
    ASSERT_NE(r.bus().creationNumber(), first);
    EXPECT_NEAR(r.bus().position().x, 39 - 5 * 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(r.bus().position().y, -3.23f);
    EXPECT_EQ(r.busLine().ikkai, 0);
    EXPECT_EQ(r.w.logged("1回目-171回目-17"), 0);
    r.w.frames(2);
    ASSERT_EQ(r.w.live("busStop").size(), 1u) << "the stop left behind goes; the new bus brings its own";
    EXPECT_EQ(r.stop().position(), (engine::Vec3{-16.3f, -3.27f, 5}));
    EXPECT_EQ(r.busTap().ikkai, 0);
}

// The next bus comes 10 to 29 seconds after one passes x -23, and the wait
// is drawn anew each time.
TEST(Bus, TheNextBusComesTenToTwentyNineSecondsLater) {
    RoadLines r;
    r.speed(0);
    std::map<int, int> waits;
    std::uint64_t current = r.bus().creationNumber();
    double leftAt = -1;
    while (waits.size() < 3 && r.w.now() < 600) {
        r.w.frames(1);
        if (leftAt < 0 && r.busLine().ikkai == 1) leftAt = r.w.now();
        if (r.bus().creationNumber() != current) {
            current = r.bus().creationNumber();
            const int wait = r.busLine().machijikan;
            EXPECT_NEAR(r.w.now() - leftAt, wait, 0.05);
            EXPECT_GE(wait, 10);
            EXPECT_LE(wait, 29);
            waits[wait]++;
            leftAt = -1;
        }
    }
    EXPECT_GE(waits.size(), 2u) << "not the same wait every time";
}

TEST(Bus, WhileTheTrainIsFastTheBusIsHeldOutOfView) {
    RoadLines r;
    r.speed(4);  // above 5 / 1.8
    float lowest = 100;
    for (int i = 0; i < 60 * 30; ++i) {
        r.w.frames(1);
        lowest = std::min(lowest, r.bus().position().x);
    }
    EXPECT_GE(lowest, 15.8f) << "it never came into view";
    EXPECT_GE(r.bus().position().x, 39);
    EXPECT_LE(r.bus().position().x, 40.1f);
    r.speed(0);
    r.w.runFor(7);
    EXPECT_LT(r.bus().position().x, 8) << "it comes into view once the train slows down";
}

// Every accepted tap draws once, one chance in ten.
TEST(Bus, AboutOneAcceptedTapInTenEarnsAHeart) {
    RoadLines r;
    r.speed(0);
    r.w.frames(1);
    constexpr int kTaps = 500;
    for (int i = 0; i < kTaps; ++i) {
        r.w.tap(r.bus());
        r.busTap().ikkai = 0;  // as after the stop has left the screen
        r.busTap().tomaru = 0;
    }
    const int hearts = r.w.hearts().Heart();
    EXPECT_GE(hearts, 28);
    EXPECT_LE(hearts, 75);
    EXPECT_EQ(r.bells(), kTaps);
    r.w.runFor(1.1);
    EXPECT_TRUE(r.w.live("tomari").empty()) << "every sign goes after its second";
    EXPECT_TRUE(r.w.faults().empty()) << r.w.faults().front();
}

}  // namespace
