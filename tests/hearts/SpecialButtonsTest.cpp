// The four specials once bought: the big train's size steps and its refusal
// in a tunnel, the freight train's guard, the trams that replace each other,
// the level crossing of the background in force, the draw of the next
// variant, and what goes when the minute is over.
#include "hearts/SpecialsWorld.h"

#include "hearts/SpecialButton.h"
#include "hearts/sp_Freight_BTN.h"
#include "hearts/sp_Fumikiri_BTN.h"
#include "hearts/sp_Tram_BTN.h"
#include "hearts/sp_big_BTN.h"
#include "platform/Animator.h"

#include <gtest/gtest.h>

namespace {

using specials_testing::SpecialsWorld;

// The x and y scale of densha_0 at step 0, before the first tap and again after the third.
constexpr float kNormal = 0.01562f;

// Looks the button up by name on each call, so no test keeps a reference across the end of a
// special. A missing button throws, which fails the test with the special's name instead of
// dereferencing null.
engine::GameObject& button(SpecialsWorld& w, const std::string& special) {
    engine::GameObject* b = w.liveNamed("sp_btn_" + special);
    if (!b) throw std::runtime_error("no special button " + special);
    return *b;
}

// Checks z as well: it has to be exactly 0 at each size, whatever x and y are.
void expectTrainScale(SpecialsWorld& w, float scale) {
    const engine::Vec3 s = w.only("densha_0").localScale();
    EXPECT_FLOAT_EQ(s.x, scale);
    EXPECT_FLOAT_EQ(s.y, scale);
    EXPECT_EQ(s.z, 0);
}

// The picture a template gives its object, to tell which template made it.
std::string templatePicture(const engine::TemplateRef& t) {
    // Reads the template's own component data, so nothing has to be instantiated. The first Sprite
    // decides, and a template without one gives an empty string.
    for (const auto& c : (*t).components)
        if (c.type == "Sprite") return c.fields.value("picture", "");
    return {};
}

// --- the big train ---

TEST(BigTrain, GrowsInTwoStepsAndBackWithTheirSounds) {
    SpecialsWorld w(5);
    w.buy("big");
    auto& big = button(w, "big").component<trainride::sp_big_BTN>();
    expectTrainScale(w, kNormal);
    struct Step {
        float scale;
        const char* sound;
        int step;
    };
    // The step runs 0, 1, 2, 0, 1. The third tap wraps round to the normal size with the other
    // sound, and the fourth shows that the cycle starts again.
    const Step steps[] = {{0.03f, "boin", 1}, {0.04f, "boin", 2}, {kNormal, "kirakira", 0}, {0.03f, "boin", 1}};
    // Running totals, because played() counts from the start of the world: after the four taps
    // they stand at 3 and 2.
    int boins = 0, sparkles = 1;  // the sparkle of the start
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scale);
        w.tap(button(w, "big"));
        (std::string(s.sound) == "boin" ? boins : sparkles)++;
        expectTrainScale(w, s.scale);
        EXPECT_EQ(w.played("boin@sp_btn_big"), boins);
        EXPECT_EQ(w.played("kirakira@sp_btn_big"), sparkles);
        EXPECT_EQ(w.ride().big_reset, s.step);
        EXPECT_EQ(big.Btn_on(), s.step);
        EXPECT_TRUE(button(w, "big").component<engine::Animator>().getBool("on"));
        // The frame comes after the checks, so scale, sounds and step must all have changed at the
        // tap itself.
        w.frames(1);
    }
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

TEST(BigTrain, RefusesDuringATunnelAndStartsAgainFromNormal) {
    SpecialsWorld w(5);
    w.buy("big");
    // Two taps bring the train to 0.04 and step 2. A third tap that was accepted would go to
    // normal size with "kirakira", so the refusal below can't be mistaken for it.
    w.tap(button(w, "big"));
    w.tap(button(w, "big"));
    ASSERT_EQ(w.ride().big_reset, 2);

    w.ride().tunnel_set = 1;
    w.tap(button(w, "big"));
    EXPECT_EQ(w.played("pui@sp_btn_big"), 1);
    // The refused tap leaves the picture at 0.04 but still sets the step to 0, so size and step
    // disagree from here on.
    expectTrainScale(w, 0.04f);
    EXPECT_EQ(w.ride().big_reset, 0);

    // In every frame of the tunnel the step goes back to the start.
    w.ride().big_reset = 2;
    w.frames(1);
    EXPECT_EQ(w.ride().big_reset, 0);

    w.ride().tunnel_set = 0;
    w.frames(1);
    w.tap(button(w, "big"));
    // The train goes from 0.04 down to 0.03, because the tap follows the step, which is 0, and not
    // the size on the screen.
    expectTrainScale(w, 0.03f);
    EXPECT_EQ(w.ride().big_reset, 1);
}

// The end of the special shrinks the train but leaves the step where it
// was: the next big-train special goes on from there.
TEST(BigTrain, TheStepOutlivesTheSpecial) {
    // Enough for two specials at 5 hearts each.
    SpecialsWorld w(10);
    w.buy("big");
    w.tap(button(w, "big"));
    w.tap(button(w, "big"));
    w.runFor(60.1);
    expectTrainScale(w, kNormal);
    EXPECT_EQ(w.played("pui@sp_btn_big"), 1);
    EXPECT_EQ(w.ride().big_reset, 2);

    // The SP button is back 67 seconds after the purchase, and 60.1 + 7.2 = 67.3 is just past
    // that.
    w.runFor(7.2);
    w.buy("big");
    // Counted after the second purchase, which plays the same sound itself, so the one extra below
    // belongs to the tap.
    const int sparkles = w.played("kirakira@sp_btn_big");
    w.tap(button(w, "big"));
    EXPECT_EQ(w.played("kirakira@sp_btn_big"), sparkles + 1);
    // The step was still 2, so this tap wraps to 0 and the train, already at normal size, doesn't
    // grow.
    expectTrainScale(w, kNormal);
    EXPECT_EQ(w.ride().big_reset, 0);
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

TEST(BigTrain, ValuesReachTheRideController) {
    SpecialsWorld w(5);
    w.buy("big");
    auto& big = button(w, "big").component<trainride::sp_big_BTN>();
    big.SetValue2(2);
    EXPECT_EQ(w.ride().big_reset, 2);
    // btn_on and tunnel_set are the button's own copies of the ride's values: GetValue4 fetches
    // the step and GetValue3 the tunnel flag.
    big.GetValue4();
    EXPECT_EQ(big.btn_on, 2);
    w.ride().tunnel_set = 1;
    big.GetValue3();
    EXPECT_EQ(big.tunnel_set, 1);
}

// --- the freight train ---

TEST(Freight, OneAtATimeUntilItHasLeftTheScreen) {
    SpecialsWorld w(5);
    w.buy("freight");
    auto& freightButton = button(w, "freight").component<trainride::sp_Freight_BTN>();
    // The tag isn't built from the special's name, unlike the object name that button() searches
    // for.
    EXPECT_EQ(button(w, "freight").tag(), "sp_btn_FG");

    w.tap(button(w, "freight"));
    // This reference is good only while the train is on the line; nothing below uses it once the
    // train has left.
    engine::GameObject& first = w.only("freight");
    EXPECT_EQ(SpecialsWorld::pictureOf(first), "traffic_pic_freight_0");
    EXPECT_EQ(first.position(), (engine::Vec3{16, -0.74f, 32.3f}));
    EXPECT_EQ(freightButton.Ikkai(), 1);
    EXPECT_TRUE(button(w, "freight").component<engine::Animator>().getBool("on"));
    w.frames(1);
    EXPECT_FLOAT_EQ(first.position().x, 15.8f);

    w.tap(button(w, "freight"));
    EXPECT_EQ(w.played("freight_horn@sp_btn_freight"), 2) << "every tap sounds";
    EXPECT_EQ(w.live("freight").size(), 1u) << "the second tap sends nothing";

    // 0.2 a frame step from x 16: past x -46 after some 310 steps.
    w.frames(300);
    // 301 frames have passed since the first tap, so x is 16 - 301 * 0.2 = -44.2, still short of
    // -46. The 15 frames below bring it to -47.2, past the limit.
    EXPECT_EQ(w.live("freight").size(), 1u);
    EXPECT_EQ(freightButton.Ikkai(), 1);
    w.frames(15);
    EXPECT_TRUE(w.live("freight").empty());
    // The guard drops when the train leaves, without another tap.
    EXPECT_EQ(freightButton.Ikkai(), 0);

    w.tap(button(w, "freight"));
    ASSERT_EQ(w.live("freight").size(), 1u);
    // The variant after the first is drawn at random, so the picture is compared with the number
    // the button keeps in list.
    EXPECT_EQ(SpecialsWorld::pictureOf(w.only("freight")),
              "traffic_pic_freight_" + std::to_string(freightButton.list));
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

TEST(Freight, AddikkaiClearsTheGuard) {
    SpecialsWorld w(5);
    w.buy("freight");
    auto& freightButton = button(w, "freight").component<trainride::sp_Freight_BTN>();
    w.tap(button(w, "freight"));
    // Clears the guard while the first train is still near x 16, so the next tap isn't held back.
    freightButton.Addikkai();
    w.tap(button(w, "freight"));
    w.frames(1);
    EXPECT_EQ(w.live("freight").size(), 1u) << "the new one replaced the old one";
    EXPECT_EQ(freightButton.one, 1);
}

// --- the tram ---

TEST(Tram, LaysItsRailAndEveryTapReplacesTheTram) {
    SpecialsWorld w(5, "en");
    w.buy("tram");
    // The rail comes with the purchase, while the tram itself waits for the first tap.
    EXPECT_EQ(w.only("tram_rail").position(), (engine::Vec3{0, -2.65f, 13.5f}));
    EXPECT_TRUE(w.live("tram").empty());

    w.tap(button(w, "tram"));
    EXPECT_EQ(SpecialsWorld::pictureOf(w.only("tram")), "traffic_pic_tram_0");
    EXPECT_EQ(w.only("tram").position(), (engine::Vec3{3, -2.65f, 13.5f}));
    w.frames(1);

    auto& tramButton = button(w, "tram").component<trainride::sp_Tram_BTN>();
    for (int taps : {1, 2, 3}) {  // also several taps between two frames
        SCOPED_TRACE(taps);
        for (int k = 0; k < taps; ++k) w.tap(button(w, "tram"));
        // Checked before a frame runs, so a replaced tram must stop counting as live at the tap
        // itself.
        ASSERT_EQ(w.live("tram").size(), 1u);
        EXPECT_EQ(SpecialsWorld::pictureOf(w.only("tram")), "traffic_pic_tram_" + std::to_string(tramButton.list));
        w.frames(1);
    }
    // One tap before the loop and 1 + 2 + 3 in it.
    EXPECT_EQ(w.played("tram_bell@sp_btn_tram"), 7);
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

// --- the level crossing ---

TEST(LevelCrossing, PlacesTheCrossingOfTheBackgroundInForce) {
    SpecialsWorld w(5);
    w.buy("fumikiri");
    auto& crossing = button(w, "fumikiri").component<trainride::sp_Fumikiri_BTN>();
    ASSERT_EQ(crossing.bg_kirikae.size(), 8u);
    for (int background : {0, 5, 3}) {
        SCOPED_TRACE(background);
        w.ride().bg_kirikae = background;
        // New objects go to the end of the scene's list, so the size before the tap is the index
        // of the crossing it places.
        const auto before = w.scene().objects().size();
        w.tap(button(w, "fumikiri"));
        // The button takes over the ride's background number at the tap, so changing the
        // background between taps is enough to get another crossing.
        EXPECT_EQ(crossing.Bg_serect, background);
        const engine::TemplateRef& t = crossing.bg_kirikae[std::size_t(background)];
        engine::GameObject& placed = *w.scene().objects()[before];
        EXPECT_EQ(SpecialsWorld::pictureOf(placed), templatePicture(t));
        EXPECT_EQ(placed.position(), (*t).position);
        EXPECT_EQ(placed.parent(), nullptr) << "in the world, not under the canvas";
    }
    EXPECT_EQ(w.played("kankan@sp_btn_fumikiri"), 3);
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

// --- the end of a special ---

TEST(SpecialEnd, TakesTheFreightTrainOrTheTramWithTheButton) {
    struct Case {
        const char* special;
        std::vector<const char*> gone;
    };
    for (const Case& c : {Case{"freight", {"freight"}}, Case{"tram", {"tram", "tram_rail"}}}) {
        SCOPED_TRACE(c.special);
        SpecialsWorld w(5);
        w.buy(c.special);
        // The tap comes late because a freight train leaves by itself after some 310 steps; sent
        // at the start, it would be gone long before the minute ends.
        w.runFor(55);
        w.tap(button(w, c.special));
        w.runFor(5.1);
        // About 60.1 seconds after the purchase the minute is over, but the button goes 0.2
        // seconds later and takes these objects along, so they must still be here.
        for (const char* tag : c.gone) EXPECT_EQ(w.live(tag).size(), 1u) << tag << " still there at the end";
        w.runFor(0.2);
        EXPECT_EQ(w.liveNamed(std::string("sp_btn_") + c.special), nullptr);
        for (const char* tag : c.gone) EXPECT_TRUE(w.live(tag).empty()) << tag;
        // A few more frames give anything that still refers to the removed objects the chance to
        // show up as a fault.
        w.frames(3);
        EXPECT_TRUE(w.faults().empty()) << w.faults().front();
    }
}

// --- the next variant ---

// A repeat of the variant on the line takes three draws in a row hitting it:
// 1 in 343 for the freight trains, 1 in 512 for the trams.
TEST(NextVariant, RepeatsOnlyWhenThreeDrawsHitTheSameVariant) {
    struct Case {
        int variants;
        int trials;
        int low, high;  // about trials / variants^3
    };
    // Both expect 200 repeats: 68600 / 343 and 102400 / 512. The fixed seed makes the result the
    // same on each run.
    for (const Case c : {Case{7, 68600, 150, 250}, Case{8, 102400, 150, 250}}) {
        SCOPED_TRACE(c.variants);
        engine::Random random(11);
        int repeats = 0;
        for (int i = 0; i < c.trials; ++i) {
            int list = i % c.variants, list_1 = 0;
            // The call writes its draws into list, so the variant on the line has to be kept apart
            // for the comparison.
            const int on = list;
            const int next = trainride::drawNextVariant(random, c.variants, list, list_1);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, c.variants);
            if (next == on) {
                ++repeats;
                EXPECT_EQ(list, next) << "the third draw lands in list";
            }
        }
        EXPECT_GE(repeats, c.low);
        EXPECT_LE(repeats, c.high);
    }
}

}  // namespace
