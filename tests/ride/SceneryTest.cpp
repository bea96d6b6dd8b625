// Scenery switching and the movers: the background change behind its mover,
// the rebuilt landscape and its effects, items and tunnels passing, objects
// that remove themselves after their animation, and the compass label.
#include "ride/SceneryWorld.h"

#include "ride/BgCangeScript.h"
#include "ride/jimetsuScript.h"
#include "ride/mojiCntScript.h"
#include "ride/tunnelScript.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ride_testing;
using trainride::BgCangeScript;

// Six bg layers and two fb layers with two tiles each, plus the single sky tile, make 17 tags.
const char* const kTileTags[] = {"bg05_1", "bg05_2", "bg04_1", "bg04_2", "bg03_1", "bg03_2", "bg02_1", "bg02_2",
                                 "bg01_1", "bg01_2", "bg00_1", "bg00_2", "fb01_1", "fb01_2", "fb02_1", "fb02_2",
                                 "sora"};

// Every tile of the landscape, one per tag, shows the background.
void expectLandscapeOf(RideWorld& r, int bg) {
    // Tiles already marked for removal are not counted by live(), so the old set may still be on
    // its way out. Exactly one per tag then rules out both a missing tile and a landscape built
    // twice.
    for (const char* tag : kTileTags) {
        const auto tiles = live(r, tag);
        ASSERT_EQ(tiles.size(), 1u) << tag;
        const std::string& name = tiles[0]->name();
        // The last two characters carry the background, as in "_3", so this works for one-digit
        // numbers only.
        EXPECT_EQ(name.substr(name.size() - 2), "_" + std::to_string(bg)) << tag;
    }
}

// Gives the first live mover in the scene's list; at() throws when there is none. Tests with two
// movers fetch the whole list instead.
engine::GameObject& mover(RideWorld& r) { return *liveNamed(r, "bgchange").at(0); }

// The number is set first, but the tiles stay as they are until the mover arrives. The rebuild
// uses the number the ride holds at that later moment.
void changeBackgroundTo(RideWorld& r, int bg) {
    r.ride().bg_kirikae = bg;
    r.ride().Bg_henkou();
}

// --- the background change ---

TEST(BackgroundChange, SetsTheMoverOffFromTheLeftAndChangesNothingWhileTheTrainStands) {
    RideWorld r;  // master-controller mode, the lever in neutral
    changeBackgroundTo(r, 3);
    EXPECT_EQ(mover(r).position(), (engine::Vec3{-30, -1.68f, 29}));
    r.frames(300);
    EXPECT_EQ(mover(r).position().x, -30);
    expectLandscapeOf(r, 0);
    EXPECT_TRUE(live(r, "yuki").empty());
}

TEST(BackgroundChange, RebuildsOnceWhenTheMoverReachesTheMiddleAndClearsTheFlagPast25) {
    RideWorld r;
    toAutomatic(r);
    r.ride().tunnel_set = 1;
    changeBackgroundTo(r, 3);
    // The ObjectRef turns false once the mover has been removed, which a plain reference could not
    // tell. The loops and the final wait below depend on that.
    engine::ObjectRef m(&mover(r));
    while (m->position().x < 0) {
        r.frames(1);
        expectLandscapeOf(r, 0);
    }
    // The loop stops at the first frame at or past 0, so the mover can be beyond it by one frame's
    // travel at most: 1.6 x 2 / 60, about 0.053.
    EXPECT_NEAR(m->position().x, 0, 1.6f * 2 / 60 + 1e-4) << "1.6 x the speed per second";
    // The change takes three steps: the mover passes 0 with jikkou still 0, the next frame sets
    // jikkou to 1, and after one more frame the new tiles stand.
    EXPECT_EQ(m->component<BgCangeScript>().jikkou, 0);
    r.frames(1);
    EXPECT_EQ(m->component<BgCangeScript>().jikkou, 1);
    r.frames(1);
    expectLandscapeOf(r, 3);
    EXPECT_EQ(live(r, "yuki").size(), 1u);
    // The speed drops to nothing right there: the landscape is not built again.
    r.ride().speed_densha = 0;
    r.tapModeButton();  // master-controller mode: the train stops
    r.frames(60);
    EXPECT_EQ(live(r, "yuki").size(), 1u);
    // Back to automatic mode, because the mover travels with the train's speed and the loop below
    // would not end while the train stands.
    r.tapModeButton();
    while (m && m->position().x <= 25) {
        EXPECT_EQ(r.ride().tunnel_set, 1);
        r.frames(1);
    }
    EXPECT_EQ(r.ride().tunnel_set, 0);
    // From 25 to 30 at 3.2 a second takes about 94 frames, so 200 leaves room.
    EXPECT_TRUE(runUntil(r, [&] { return !m; }, 200)) << "the mover goes beyond x 30";
    EXPECT_EQ(live(r, "yuki").size(), 1u) << "one rebuild for one mover";
}

TEST(BackgroundChange, TwoChangesInARowBothRebuildForTheLaterBackground) {
    RideWorld r;
    toAutomatic(r);
    changeBackgroundTo(r, 1);
    // Half a second at 3.2 a second puts the first mover about 1.6 ahead of the second. This gap
    // lets the test look at the scene between the two arrivals.
    r.frames(30);
    changeBackgroundTo(r, 3);
    const auto movers = liveNamed(r, "bgchange");
    ASSERT_EQ(movers.size(), 2u);
    engine::ObjectRef first(movers[0]), second(movers[1]);
    EXPECT_TRUE(runUntil(r, [&] { return first->component<BgCangeScript>().jikkou == 1; }, 1000));
    r.frames(1);
    expectLandscapeOf(r, 3);
    // Blossom belongs to background 1, but the number was already 3 when the first mover arrived,
    // so the first request never shows.
    EXPECT_TRUE(live(r, "sakura").empty());
    EXPECT_EQ(live(r, "yuki").size(), 1u);
    EXPECT_TRUE(runUntil(r, [&] { return second->component<BgCangeScript>().jikkou == 1; }, 100));
    r.frames(1);
    expectLandscapeOf(r, 3);
    EXPECT_EQ(live(r, "yuki").size(), 2u) << "the same background again: another snowfall";
    // Set again after both rebuilds. When the first mover passes 25 the second is still near 23.4,
    // so the flag can only have been cleared by the first.
    r.ride().tunnel_set = 1;
    EXPECT_TRUE(runUntil(r, [&] { return r.ride().tunnel_set == 0; }, 1000));
    EXPECT_TRUE(second) << "the first mover past 25 already clears the flag";
}

TEST(BackgroundChange, TwoMoversArrivingTogetherLeaveOneLandscape) {
    RideWorld r;
    toAutomatic(r);
    changeBackgroundTo(r, 2);
    changeBackgroundTo(r, 5);
    // No frame runs between the two calls, so both movers travel side by side and reach the middle
    // together. Two rebuilds close together must still leave one tile per tag, not two.
    EXPECT_TRUE(runUntil(r, [&] { return liveWith<BgCangeScript>(r).back()->jikkou == 1; }, 1000));
    r.frames(1);
    expectLandscapeOf(r, 5);
}

TEST(BackgroundChange, TheRebuiltTilesStand3198ApartUntilTileOnesFirstWrap) {
    RideWorld r;
    toAutomatic(r);
    r.ride().bg_kirikae = 4;
    // Calls the rebuild directly, without a mover, so the tiles can be checked right after it.
    r.ride().Bg_henkou2();
    r.frames(1);
    // No frame runs between this and the position checks, so the tiles still stand where they were
    // built. The speed only counts for the scrolling below.
    r.ride().speed_densha = 6;
    for (const char* tag : {"bg05", "bg00", "fb01", "fb02"}) {
        const engine::GameObject& tile1 = *live(r, std::string(tag) + "_1")[0];
        const engine::GameObject& tile2 = *live(r, std::string(tag) + "_2")[0];
        EXPECT_EQ(tile2.position().x, -31.98f) << tag;
        EXPECT_EQ(tile1.position().x, 0) << tag;
    }
    engine::GameObject& near1 = *live(r, "fb02_1")[0];
    engine::GameObject& near2 = *live(r, "fb02_2")[0];
    while (near1.position().x < 31.0f) {
        r.frames(1, 1.0 / 30);
        // Both tiles of a layer must move by the same amount in each frame. The ASSERT ends the
        // loop at the first drift.
        ASSERT_NEAR(near1.position().x - near2.position().x, 31.98f, 2e-3);
    }
    // Tile 1 runs ahead on the right until it wraps, so finding it to the left of tile 2 is the
    // sign that the wrap has happened.
    EXPECT_TRUE(runUntil(r, [&] { return near1.position().x < near2.position().x; }, 60, 1.0 / 30));
    // The gap is 0.02 smaller than before the wrap. The tolerance of 0.002 is tight enough to tell
    // 31.96 from 31.98.
    EXPECT_NEAR(near2.position().x - near1.position().x, 31.96f, 2e-3) << "the wrap closes the pair again";
}

// --- the effects of a rebuilt background ---

struct EffectCase {
    int bg;
    const char* atOnce;     // tag of an effect made at once, or nullptr
    const char* afterFive;  // name of what comes 5 seconds later, or nullptr
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in failure messages
// in place of its raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << "background " << c.bg; }

class BackgroundEffects : public testing::TestWithParam<EffectCase> {};

TEST_P(BackgroundEffects, ComeWithTheRebuildOfTheirBackground) {
    const EffectCase& c = GetParam();
    RideWorld r;
    // Blossom and snow already falling from before.
    r.world->scene().instantiate(r.ride().SakuraObject);
    r.world->scene().instantiate(r.ride().YukiObject);
    r.ride().bg_kirikae = c.bg;
    r.ride().Bg_henkou2();
    r.frames(1);
    for (const char* tag : {"sakura", "yuki"}) {
        // One of each was falling before the rebuild. The matching effect is kept and another
        // added, giving 2, while the other kind is cleared: background 1 ends with two sakura and
        // no yuki, background 6 with neither.
        const std::size_t expected = c.atOnce && std::string(c.atOnce) == tag ? 2 : 0;
        EXPECT_EQ(live(r, tag).size(), expected) << tag;
    }
    const char* const later[] = {"iruka_2", "iruka_4", "jet"};
    // With the frame above this makes 296 frames, about 4.93 seconds. The 5 that follow bring it
    // to 301, just past 5 seconds.
    r.frames(295);  // just short of 5 seconds
    for (const char* name : later) EXPECT_TRUE(liveNamed(r, name).empty()) << name;
    r.frames(5);
    for (const char* name : later) {
        // The null check comes first because a std::string must not be built from nullptr.
        const bool expected = c.afterFive && std::string(c.afterFive) == name;
        EXPECT_EQ(liveNamed(r, name).size(), expected ? 1u : 0u) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenery, BackgroundEffects,
                         testing::Values(EffectCase{0, nullptr, "jet"}, EffectCase{1, "sakura", nullptr},
                                         EffectCase{2, nullptr, "iruka_2"}, EffectCase{3, "yuki", nullptr},
                                         EffectCase{4, nullptr, "iruka_4"}, EffectCase{5, nullptr, "jet"},
                                         EffectCase{6, nullptr, nullptr}, EffectCase{7, nullptr, "jet"}),
                         [](const auto& info) { return "background" + std::to_string(info.param.bg); });

TEST(BackgroundEffects, TwoRebuildsForTheSeaWithinFiveSecondsBringDolphinsTwice) {
    RideWorld r;
    r.ride().bg_kirikae = 2;
    r.ride().Bg_henkou2();
    // The second rebuild comes 2 seconds after the first and must not restart or replace its wait.
    // The dolphins are due near frames 300 and 420, so the checks at 320 and 440 see one and then
    // two.
    r.frames(120);
    r.ride().Bg_henkou2();
    r.frames(200);
    EXPECT_EQ(liveNamed(r, "iruka_2").size(), 1u);
    r.frames(120);
    EXPECT_EQ(liveNamed(r, "iruka_2").size(), 2u);
}

TEST(BackgroundEffects, DolphinsAndTheJetGoOnceTheirAnimationHasPlayed) {
    for (const char* which : {"iruka2", "jet"}) {
        RideWorld r;
        const engine::TemplateRef& t = std::string(which) == "jet" ? r.ride().jetObject : r.ride().iruka2;
        engine::ObjectRef effect(&r.world->scene().instantiate(t));
        const float length = effect->component<engine::Animator>().currentStateLength();
        ASSERT_GT(length, 1);
        // Steps of a tenth of a second up to just before the end: a length of 2.5 gives 24 steps,
        // or 2.4 seconds. The three further steps then go past the end.
        r.frames(int(length * 10) - 1, 0.1);
        EXPECT_TRUE(effect) << which;
        r.frames(3, 0.1);
        EXPECT_FALSE(effect) << which;
    }
}

// --- the self-removal, counted in frame time ---

TEST(SelfRemoval, LastsTheLengthOfTheFirstStateWhateverTheFrameRate) {
    // One fine and one coarse frame length. A removal that counted frames instead of adding up
    // time could not pass with both.
    for (double dt : {1.0 / 60, 0.25}) {
        RideWorld r;
        engine::ObjectRef shown(&r.world->scene().instantiate(r.ride().jetObject));
        r.frames(1, dt);
        const float length = shown->component<trainride::jimetsuScript>().mLength;
        EXPECT_EQ(length, shown->component<engine::Animator>().currentStateLength());
        // Starts at dt because one frame has already run to let the script fill in mLength.
        double t = dt;
        // The limit of 20 seconds ends the loop if the object is never removed, and the check
        // after it then fails.
        while (shown && t < 20) {
            r.frames(1, dt);
            t += dt;
        }
        EXPECT_FALSE(shown);
        // Removal can only happen on a frame boundary, so the measured time may be off by up to
        // one frame.
        EXPECT_NEAR(t, length, dt + 1e-6) << "dt " << dt;
    }
}

// --- items and tunnels ---

TEST(Movers, AnItemPassesWithTheFrontLayerAndGoesPastTwenty) {
    RideWorld r;
    toAutomatic(r);
    engine::ObjectRef item(&r.world->scene().instantiate(templateNamed(r, "ride_item_0")));
    const float x0 = item->position().x;
    // One half-second step at speed 2 moves the item by 1.6 x 2 x 0.5 = 1.6.
    r.frames(1, 0.5);
    EXPECT_FLOAT_EQ(item->position().x, x0 + 1.6f * 2 * 0.5f);
    // Accepts either outcome, since the item may be gone already when the condition is next
    // tested. The extra frame below covers the case where it has only just passed 20.
    EXPECT_TRUE(runUntil(r, [&] { return !item || item->position().x > 20; }, 200, 0.1));
    r.frames(1);
    EXPECT_FALSE(item);
}

TEST(Movers, ATunnelClearsTheSceneryFlagPastFifteenAndGoesPastTwenty) {
    RideWorld r;
    toAutomatic(r);
    r.ride().tunnel_set = 1;
    engine::ObjectRef tunnel(&r.world->scene().instantiate(templateNamed(r, "ride_tunnel_3")));
    // The flag is checked before each step, so it must hold at every position up to 15 and be
    // clear right after the step that passes it.
    while (tunnel->position().x <= 15) {
        EXPECT_EQ(r.ride().tunnel_set, 1);
        r.frames(1, 0.1);
    }
    EXPECT_EQ(r.ride().tunnel_set, 0);
    r.ride().tunnel_set = 1;  // a later change: the tunnel clears it again on its way out
    r.frames(1, 0.1);
    EXPECT_EQ(r.ride().tunnel_set, 0);
    EXPECT_TRUE(runUntil(r, [&] { return !tunnel; }, 100, 0.1));
}

// --- the compass ---

struct HeadingCase {
    double heading;
    const char* label;
};

void PrintTo(const HeadingCase& c, std::ostream* os) { *os << "heading " << c.heading; }

class Compass : public testing::TestWithParam<HeadingCase> {};

// A sector is 22.5 degrees wide and label n starts at 11.25 + 22.5 x n. For 90 that gives (90 -
// 11.25) / 22.5 = 3.5, so moji_03. Label 15 is the one that spans 0, from 348.75 round to 11.25.
TEST_P(Compass, ShowsTheLabelOfTheSectorTheHeadingLiesIn) {
    RideWorld r;
    r.world->device.setHeading(GetParam().heading);
    r.frames(2);
    const auto labels = live(r, "moji");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->name(), GetParam().label);
    EXPECT_EQ(labels[0]->parent(), &r.world->named("Canvas"));
}

// The values sit on both sides of the borders: 11.2 still belongs to label 15 while 11.25 starts
// label 0, so the lower border is part of the sector.
INSTANTIATE_TEST_SUITE_P(Scenery, Compass,
                         testing::Values(HeadingCase{0, "moji_15"}, HeadingCase{11.2, "moji_15"},
                                         HeadingCase{11.25, "moji_00"}, HeadingCase{33.75, "moji_01"},
                                         HeadingCase{90, "moji_03"}, HeadingCase{180, "moji_07"},
                                         HeadingCase{348.7, "moji_14"}, HeadingCase{348.75, "moji_15"},
                                         HeadingCase{359.9, "moji_15"}));

TEST(Compass, AHeadingOutsideTheCircleChangesNothing) {
    RideWorld r;
    r.world->device.setHeading(90);
    r.frames(1);
    engine::ObjectRef east(live(r, "moji")[0]);
    // 360 is not folded back to 0 but ignored like the others. The old label must be the very same
    // object, so such a heading neither removes nor remakes it.
    for (double outside : {360.0, -0.5, 400.0}) {
        r.world->device.setHeading(outside);
        r.frames(3);
        EXPECT_TRUE(east) << outside;
        EXPECT_EQ(live(r, "moji").size(), 1u);
    }
}

TEST(Compass, TheLabelIsMadeAnewInEveryFrameStep) {
    RideWorld r;
    r.frames(1);
    engine::ObjectRef before(live(r, "moji")[0]);
    r.frames(1);
    // The heading did not change between the frames, yet the object did. A reference to a label
    // therefore must not be kept across frames.
    EXPECT_FALSE(before);
    EXPECT_EQ(live(r, "moji").size(), 1u);
}

}  // namespace
