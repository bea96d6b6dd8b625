// The surprise characters in the ride scene: the UFO's schedule, its eight
// seconds and the explosion and sure heart of a tap; the dinosaur's walk,
// roar, wait and its one heart per ride; the acorns' frame-counted drops,
// their sixteen seconds, the pop of a tap and the one-in-four heart.
#include "hearts/SpecialsWorld.h"

#include "traffic/donguri_Script.h"
#include "traffic/donguri_tap.h"
#include "traffic/tyrano_Script.h"
#include "traffic/tyrano_tap.h"
#include "traffic/ufo_Script.h"

#include <gtest/gtest.h>

namespace {

using specials_testing::SpecialsWorld;

int liveNamed(SpecialsWorld& w, std::string_view name) {
    int n = 0;
    for (const auto& o : w.scene().objects()) n += o->name() == name && !o->destroyPending();
    return n;
}

// Runs frames until an object with the tag is there, up to a limit; answers
// the game time it came at (or -1).
double timeOfArrival(SpecialsWorld& w, std::string_view tag, double limit) {
    while (w.now() < limit) {
        w.frames(1);
        if (!w.live(tag).empty()) return w.now();
    }
    return -1;
}

// --- the UFO ---

TEST(Ufo, ComesAtAHundredSecondsThenEveryHundredAndFiftyTappedOrNot) {
    SpecialsWorld w(0);
    const double arrivals[] = {100, 250, 400, 550};
    for (std::size_t i = 0; i < std::size(arrivals); ++i) {
        SCOPED_TRACE(i);
        const double came = timeOfArrival(w, "ufo", arrivals[i] + 1);
        EXPECT_NEAR(came, arrivals[i], 0.05);
        EXPECT_EQ(w.named("UFOObject").component<trainride::ufo_Script>().ikkai, 0);
        if (i % 2 == 0) w.tap(w.only("ufo"));
        w.runFor(9);
        EXPECT_TRUE(w.live("ufo").empty());
        EXPECT_EQ(w.named("UFOObject").component<trainride::ufo_Script>().ikkai, 1);
    }
}

TEST(Ufo, AnUntappedUfoHoversForEightSecondsAndGoesWithoutABang) {
    SpecialsWorld w(0);
    timeOfArrival(w, "ufo", 101);
    engine::GameObject& ufo = w.only("ufo");
    const engine::Vec3 start = ufo.position();
    EXPECT_NEAR(start.y, 3.28f, 0.2f);
    EXPECT_NEAR(start.z, 27, 1e-5);
    w.runFor(1);
    EXPECT_NE(ufo.position().x, start.x) << "it jitters";
    EXPECT_NEAR(ufo.position().z, 27, 1e-5);
    w.runFor(6.9);
    EXPECT_EQ(w.live("ufo").size(), 1u);
    w.runFor(0.2);
    EXPECT_TRUE(w.live("ufo").empty());
    EXPECT_EQ(liveNamed(w, "ufo_bakuha"), 0);
    EXPECT_EQ(w.played("explosion@ufo_bakuha"), 0);
}

// Every tap blows the UFO up where it is and earns a heart; a second tap
// between the same two frames finds it already going and earns nothing.
TEST(Ufo, ATapBlowsItUpAndAlwaysEarnsOneHeart) {
    SpecialsWorld w(0);
    timeOfArrival(w, "ufo", 101);
    engine::GameObject& ufo = w.only("ufo");
    const engine::Vec3 at = ufo.position();
    const int hearts = w.hearts().Heart();
    w.tap(ufo);
    w.tap(ufo);
    EXPECT_EQ(w.hearts().Heart(), hearts + 1);
    EXPECT_EQ(w.named("UFOObject").component<trainride::ufo_Script>().ikkai, 1);
    w.frames(1);
    EXPECT_TRUE(w.live("ufo").empty());
    EXPECT_EQ(liveNamed(w, "ufo_bakuha"), 1);
    EXPECT_EQ(liveNamed(w, "heart_get"), 1);
    engine::GameObject* bang = w.liveNamed("ufo_bakuha");
    EXPECT_EQ(bang->position(), at);
    EXPECT_EQ(w.played("explosion@ufo_bakuha"), 1);
    // The explosion and the heart remove themselves.
    w.runFor(1.5);
    EXPECT_EQ(liveNamed(w, "ufo_bakuha"), 0);
    EXPECT_EQ(liveNamed(w, "heart_get"), 0);
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

// --- the dinosaur ---

struct Dinosaur {
    SpecialsWorld w{0};
    explicit Dinosaur(float trainSpeed) {
        w.ride().zairaisen_SpeedSetting = 0;
        w.ride().speed_densha = trainSpeed;
    }
    engine::GameObject& dino() { return w.only("tyrano"); }
    trainride::tyrano_Script& manager() { return w.named("TyranoObject").component<trainride::tyrano_Script>(); }
    void setOut() {
        const engine::Vec3 p = dino().position();
        dino().setPosition({23, p.y, p.z});
    }
};

TEST(Dinosaur, WalksAtFiveWhateverTheTrainDoesAndRoarsOnceAsItSetsOut) {
    for (const float train : {0.f, 8.f}) {
        SCOPED_TRACE(train);
        Dinosaur d(train);
        EXPECT_NEAR(d.dino().position().x, -23, 1e-4) << "it starts out of view, waiting";
        EXPECT_EQ(d.manager().ikkai, 1);
        d.setOut();
        d.w.runFor(4.6);
        EXPECT_NEAR(d.dino().position().x, 0, 0.02f);
        EXPECT_NEAR(d.dino().position().y, 1.39f, 1e-5);
        EXPECT_EQ(d.w.played("roar@tyrano"), 1);
        d.w.runFor(4.6);
        EXPECT_NEAR(d.dino().position().x, -23, 0.1f) << "9.2 seconds from 23 to -23";
        d.w.runFor(1);
        EXPECT_EQ(d.manager().ikkai, 1);
        EXPECT_EQ(d.dino().component<trainride::tyrano_tap>().ikkai, 0);
        EXPECT_EQ(d.w.played("roar@tyrano"), 1);
    }
}

TEST(Dinosaur, WaitsOneHundredToOneHundredAndNinetyNineSecondsBetweenWalks) {
    Dinosaur d(0);
    const int wait = d.manager().machijikan;
    EXPECT_GE(wait, 100);
    EXPECT_LE(wait, 199);
    d.w.runFor(wait - 0.1);
    EXPECT_LT(d.dino().position().x, -22.9f);
    d.w.runFor(0.2);
    EXPECT_GT(d.dino().position().x, 22);
    d.w.runFor(0.2);
    EXPECT_EQ(d.w.played("roar@tyrano"), 1);
}

// The dinosaur lives as long as the ride: only the ride's first tap pays,
// even across walks, and every tap sounds.
TEST(Dinosaur, OnlyTheFirstTapOfTheRideEarnsAHeart) {
    Dinosaur d(0);
    d.setOut();
    d.w.runFor(2);
    const engine::Vec3 at = d.dino().position();
    d.w.tap(d.dino());
    EXPECT_EQ(d.w.hearts().Heart(), 1);
    engine::GameObject* heart = d.w.liveNamed("heart_get");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->position(), (engine::Vec3{at.x - 2, at.y + 2, at.z}));
    d.w.tap(d.dino());
    d.w.runFor(20);
    d.setOut();
    d.w.runFor(2);
    d.w.tap(d.dino());
    EXPECT_EQ(d.w.hearts().Heart(), 1);
    EXPECT_EQ(d.w.played("tyrano_tap@tyrano"), 3);
}

// --- the acorns ---

TEST(Acorns, TheFirstDropsAtTheThousandthFrameTheNextFifteenHundredToTwoThousandLater) {
    SpecialsWorld w(0);
    const std::uint64_t booted = w.scene().clock().frame;
    while (w.live("donguri").empty()) w.frames(1);
    // The manager's first frame step is the scene's first.
    EXPECT_EQ(w.scene().clock().frame - booted + 2, 1000u);
    engine::GameObject& acorn = w.only("donguri");
    EXPECT_NEAR(acorn.position().y, -2.5f, 1e-5);
    EXPECT_NEAR(acorn.position().z, 6, 1e-5);
    const int next = w.named("DonguriObject").component<trainride::donguri_Script>().omiram;
    EXPECT_GE(next, 1500);
    EXPECT_LE(next, 1999);
    // Counted in frames: at 1/30 s a frame the next comes after next / 30
    // seconds, long after the first has gone.
    const trainride::donguri_Script& manager = w.named("DonguriObject").component<trainride::donguri_Script>();
    int frames = 0;
    do {
        w.frames(1, 1.0 / 30);
        ++frames;
    } while (manager.hindo != 0 && frames < 3000);
    EXPECT_EQ(frames, next);
    EXPECT_EQ(w.live("donguri").size(), 1u);
}

TEST(Acorns, AnUntappedAcornLiesSixteenSeconds) {
    SpecialsWorld w(0);
    while (w.live("donguri").empty()) w.frames(1);
    w.runFor(15.9);
    EXPECT_EQ(w.live("donguri").size(), 1u);
    w.runFor(0.2);
    EXPECT_TRUE(w.live("donguri").empty());
}

TEST(Acorns, ATapPopsItAfterFourTenthsOfASecondAndDrawsOnce) {
    SpecialsWorld w(0);
    while (w.live("donguri").empty()) w.frames(1);
    engine::GameObject& acorn = w.only("donguri");
    const std::string pop = "acorn_pop@" + acorn.name();
    w.tap(acorn);
    EXPECT_EQ(w.played(pop), 1);
    w.frames(6);
    w.tap(acorn);
    EXPECT_EQ(w.played(pop), 2);
    EXPECT_EQ(acorn.component<trainride::donguri_tap>().ikkai2, 1);
    w.runFor(0.2);
    EXPECT_EQ(w.live("donguri").size(), 1u);
    w.runFor(0.15);
    EXPECT_TRUE(w.live("donguri").empty());
}

// With two acorns lying, a tap pops the acorn tapped.
TEST(Acorns, ATapPopsTheAcornTappedEvenWithTwoLying) {
    SpecialsWorld w(0);
    const engine::TemplateRef t = w.templateNamed("traffic_donguri_1");
    engine::GameObject& first = w.scene().instantiate(t, engine::Vec3{-6, -2.5f, 6});
    engine::GameObject& second = w.scene().instantiate(t, engine::Vec3{-3, -2.5f, 6});
    w.frames(1);
    w.tap(second);
    w.runFor(0.5);
    EXPECT_FALSE(first.destroyPending());
    const auto left = w.live("donguri");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], &first);
}

TEST(Acorns, AboutOneAcornInFourEarnsAHeartBesideIt) {
    SpecialsWorld w(0);
    const engine::TemplateRef t = w.templateNamed("traffic_donguri_2");
    std::vector<engine::GameObject*> acorns;
    for (int i = 0; i < 200; ++i)
        acorns.push_back(&w.scene().instantiate(t, engine::Vec3{float(i % 10) - 5, -2.5f, 6}));
    w.frames(1);
    for (engine::GameObject* a : acorns) {
        w.tap(*a);
        w.tap(*a);
    }
    const int hearts = w.hearts().Heart();
    EXPECT_GE(hearts, 30);
    EXPECT_LE(hearts, 72);
    EXPECT_EQ(liveNamed(w, "heart_get"), hearts);
    for (const auto& o : w.scene().objects()) {
        if (o->name() == "heart_get") {
            EXPECT_NEAR(o->position().y, -2.5f, 1e-5);
        }
    }
}

}  // namespace
