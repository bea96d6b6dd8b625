// The train, tram and freight train as tap targets: the train's pop-in,
// hop and its one heart draw, the tram's two speeds against the road, and
// the freight train's fixed step per frame and relative hop.
#include "hearts/SpecialsWorld.h"

#include "traffic/densha_tap.h"
#include "traffic/fg_tap.h"
#include "traffic/tram_tap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using specials_testing::SpecialsWorld;

// The train templates with their tap target, whether or not the ride's asset
// tool has already put it on them.
void withTrainTaps(const std::string& file, std::string& text) {
    if (file != "ride/gen_trains.json") return;
    nlohmann::json doc = nlohmann::json::parse(text);
    for (auto& [name, t] : doc["templates"].items()) {
        auto& components = t["components"];
        if (t.value("tag", "") != "densha_0") continue;
        const bool has = std::any_of(components.begin(), components.end(),
                                     [](const nlohmann::json& c) { return c["type"] == "densha_tap"; });
        if (has) continue;
        components.push_back({{"type", "densha_tap"}, {"se", "train_tap_1"}, {"heart_get", "traffic_heart_get"}});
        components.push_back({{"type", "Button"}, {"onClick", "onClickAct"}});
        components.push_back({{"type", "SoundPlayer"}});
    }
    text = doc.dump();
}

float scaleOf(const engine::GameObject& o) { return o.localScale().x; }

// --- the train ---

TEST(TrainTap, ANewTrainPopsInLargerForAMoment) {
    SpecialsWorld w(0, "ja", withTrainTaps);
    engine::GameObject& train =
        w.scene().instantiate(w.templateNamed("ride_shinkansen_03"), engine::Vec3{0.9f, -0.8f, 32.5f});
    w.frames(1);  // its start
    EXPECT_FLOAT_EQ(scaleOf(train), 0.017f);
    EXPECT_EQ(train.localScale().z, 0);
    w.frames(2);
    EXPECT_FLOAT_EQ(scaleOf(train), 0.017f);
    w.frames(1);
    EXPECT_FLOAT_EQ(scaleOf(train), 0.01562f);
    EXPECT_FLOAT_EQ(train.localScale().y, 0.01562f);
}

TEST(TrainTap, HopsToAnAbsoluteHeightAndLandsOnTheTrack) {
    SpecialsWorld w(0, "ja", withTrainTaps);
    engine::GameObject& train = w.only("densha_0");
    const std::string sound = std::string(train.component<trainride::densha_tap>().se.name()) + "@" + train.name();
    const engine::Vec3 at = train.position();
    EXPECT_TRUE(w.tap(train));
    EXPECT_EQ(train.position(), (engine::Vec3{at.x, -0.3f, at.z}));
    EXPECT_EQ(w.played(sound), 1);
    w.frames(2);
    EXPECT_FLOAT_EQ(train.position().y, -0.3f);
    w.frames(2);
    EXPECT_FLOAT_EQ(train.position().y, -0.8f);

    // Two taps within 0.05 seconds still land on the track.
    w.tap(train);
    w.frames(1);
    w.tap(train);
    w.runFor(0.1);
    EXPECT_FLOAT_EQ(train.position().y, -0.8f);
    EXPECT_EQ(w.played(sound), 3);
}

// Only the first tap on each train draws, with one chance in 20; a lucky
// draw shows the heart just above the train and adds one.
TEST(TrainTap, OnlyTheFirstTapOfATrainCanEarnAHeart) {
    SpecialsWorld w(0, "ja", withTrainTaps);
    const engine::TemplateRef train = w.templateNamed("ride_zairaisen_10");
    constexpr int kTrains = 400;
    std::vector<engine::GameObject*> trains;
    for (int i = 0; i < kTrains; ++i)
        trains.push_back(&w.scene().instantiate(train, engine::Vec3{float(i % 7) - 3, -0.8f, 32.5f}));
    w.frames(1);
    for (engine::GameObject* t : trains) {
        for (int tap = 0; tap < 3; ++tap) w.tap(*t);
        EXPECT_EQ(t->component<trainride::densha_tap>().ikkai2, 1);
    }
    const int hearts = w.hearts().Heart();
    EXPECT_GE(hearts, 8);
    EXPECT_LE(hearts, 34) << "about one train in twenty";
    EXPECT_EQ(w.world->preferences.getInt("SaveHeart", -1), hearts);
    int effects = 0;
    for (const auto& o : w.scene().objects()) {
        if (o->name() != "heart_get") continue;
        ++effects;
        EXPECT_FLOAT_EQ(o->position().y, 0.7f);
        EXPECT_FLOAT_EQ(o->position().z, 32.5f);
    }
    EXPECT_EQ(effects, hearts);
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

// The heart above the train floats off and removes itself.
TEST(TrainTap, TheHeartEffectGoesByItself) {
    SpecialsWorld w(0);
    w.scene().instantiate(w.templateNamed("traffic_heart_get"), engine::Vec3{0, 0.7f, 32.5f});
    w.runFor(0.5);
    EXPECT_NE(w.liveNamed("heart_get"), nullptr);
    w.runFor(1.0);
    EXPECT_EQ(w.liveNamed("heart_get"), nullptr);
}

// --- the tram ---

struct TramRun {
    SpecialsWorld w{0};
    engine::GameObject* tram = nullptr;
    explicit TramRun(float trainSpeed) {
        // Cruising adds nothing above its setting: the train keeps this speed.
        w.ride().zairaisen_SpeedSetting = 0;
        w.ride().speed_densha = trainSpeed;
        tram = &w.scene().instantiate(w.templateNamed("traffic_tram_0"));
    }
    float x() const { return tram->position().x; }
};

TEST(TramTap, AtTheTrainsCruisingSpeedsItSwaysBetweenTwoAndFive) {
    TramRun run(3.5f);
    float low = 100, high = -100;
    for (int i = 0; i < 60 * 40; ++i) {
        run.w.frames(1);
        low = std::min(low, run.x());
        high = std::max(high, run.x());
    }
    EXPECT_GT(low, 1.95f);
    EXPECT_LT(low, 2.05f);
    EXPECT_GT(high, 4.95f);
    EXPECT_LT(high, 5.05f);
    EXPECT_FLOAT_EQ(run.w.ride().speed_densha, 3.5f);
}

TEST(TramTap, LeavesASlowTrainToTheLeftAndFallsBehindAFastOne) {
    struct Case {
        float speed;
        double seconds;
        float lowest, highest;
        int state;
    };
    for (const Case c : {Case{0, 2, -100, -8.9f, 1}, Case{5, 10, 20, 100, 0}}) {
        SCOPED_TRACE(c.speed);
        TramRun run(c.speed);
        run.w.runFor(c.seconds);
        EXPECT_GT(run.x(), c.lowest);
        EXPECT_LT(run.x(), c.highest);
        EXPECT_EQ(run.tram->component<trainride::tram_tap>().migi_idou, c.state);
    }
}

// With the train standing, the tram drives left at 6.7 and, once past x 2,
// at 6; it never comes back.
TEST(TramTap, CalledWhileTheTrainStandsItDrivesOffLeft) {
    TramRun run(0);
    run.w.frames(6);
    EXPECT_NEAR(run.x(), 3 - 6.7f * 0.1f, 1e-3);
    run.w.runFor(1.0);
    const float passed = run.x();
    run.w.runFor(1.0);
    EXPECT_NEAR(run.x(), passed - 6.0f, 1e-3);
    run.w.runFor(10);
    EXPECT_LT(run.x(), -60);
}

TEST(TramTap, HopsAndRingsWithoutEarningHearts) {
    TramRun run(0);
    run.w.frames(1);
    run.w.tap(*run.tram);
    EXPECT_FLOAT_EQ(run.tram->position().y, -2.35f);
    EXPECT_EQ(run.w.played("tram_bell@tram"), 1);
    run.w.frames(4);
    EXPECT_FLOAT_EQ(run.tram->position().y, -2.65f);
    EXPECT_EQ(run.w.hearts().Heart(), 0);
}

// --- the freight train ---

struct FreightRun {
    SpecialsWorld w{0};
    engine::GameObject* freight = nullptr;
    FreightRun() {
        w.scene().instantiate(w.templateNamed("specials_btn_freight"), w.named("Canvas"));
        freight = &w.scene().instantiate(w.templateNamed("traffic_freight_2"));
    }
};

TEST(FreightTap, StepsAFixedDistanceEachFrameWhateverTheFrameTime) {
    for (double dt : {1.0 / 60, 1.0 / 20}) {
        SCOPED_TRACE(dt);
        FreightRun run;
        run.w.frames(5, dt);
        EXPECT_NEAR(run.freight->position().x, 15.0f, 1e-4);
        EXPECT_FLOAT_EQ(run.freight->position().y, -0.74f);
    }
}

TEST(FreightTap, HopsByThreeTenthsAndComesBackDown) {
    FreightRun run;
    run.w.frames(1);
    run.w.tap(*run.freight);
    EXPECT_NEAR(run.freight->position().y, -0.44f, 1e-5);
    run.w.frames(1);
    run.w.tap(*run.freight);  // a second hop before the first is down lifts it higher
    EXPECT_NEAR(run.freight->position().y, -0.14f, 1e-5);
    run.w.runFor(0.1);
    EXPECT_NEAR(run.freight->position().y, -0.74f, 1e-5);
    EXPECT_EQ(run.w.played("freight_horn@freight"), 2);
}

TEST(FreightTap, ValuesReachTheFreightButton) {
    FreightRun run;
    run.w.frames(1);
    auto& tap = run.freight->component<trainride::fg_tap>();
    tap.SetValue(1);
    EXPECT_EQ(tap.GetValue(), 1);
    EXPECT_EQ(run.w.liveNamed("sp_btn_freight")->component<trainride::sp_Freight_BTN>().Ikkai(), 1);
}

}  // namespace
