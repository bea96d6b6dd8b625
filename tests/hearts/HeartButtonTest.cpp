// The heart button: the offer or the cool-down pop-up by the heart-button
// path's flag at the moment of the tap, in the player's language, and the
// bounce.
#include "hearts/HeartsWorld.h"

#include "platform/Button.h"

#include <gtest/gtest.h>

namespace {

using hearts_testing::HeartsWorld;

constexpr engine::CivilDateTime kButtonMorning{2025, 3, 10, 9, 0, 0};

// Launches a ride that is past its first launch but has no login date stored, so the day's bonus
// comes with its pop-up. That pop-up is cleared away here, which leaves the tests with no pop-up
// open and an empty event record. The language must be set before the launch.
std::unique_ptr<HeartsWorld> rideWithHearts(const std::string& language) {
    auto world = std::make_unique<HeartsWorld>();
    world->device.setLanguage(language);
    world->preferences.setInt("kidou", 2);
    world->preferences.setInt("SaveHeart", 3);
    world->launch(kButtonMorning);
    world->frames(1);
    // at(0) throws if the login pop-up did not open, so a changed bonus rule stops the test here
    // and not at a later pop-up count.
    world->engine->scene().destroy(*world->live("popup").at(0));  // the day's login pop-up
    world->frames(1);
    // Drops the launch's sounds and log lines, so that a count of 1 for the tap sound means the
    // tap alone.
    world->events = {};
    return world;
}

// With no pop-up or several, the text returned is the count, which matches no picture name; the
// failed comparison then shows how many were open.
std::string popupPicture(HeartsWorld& world) {
    auto popups = world.live("popup");
    if (popups.size() != 1) return "pop-ups open: " + std::to_string(popups.size());
    return popups[0]->component<engine::Sprite>().picture->name;
}

struct TapCase {
    const char* language;
    int path;  // 0: no payout before the tap; 1 or 2: a payout on that path
    const char* picture;
    const char* logLine;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.language << " after path " << c.path; }

class HeartButtonTap : public testing::TestWithParam<TapCase> {};

TEST_P(HeartButtonTap, OpensThePopUpOfTheFlagAtThatMoment) {
    const TapCase& c = GetParam();
    auto world = rideWithHearts(c.language);
    if (c.path == 1) world->hearts().add_Heart();
    if (c.path == 2) world->hearts().add_Heart2();

    EXPECT_TRUE(world->engine->tap(world->named("Heart_plus_Btn")));
    EXPECT_EQ(popupPicture(*world), c.picture);
    // A payout before the tap may log lines of its own, so just the last line is compared: the one
    // for the language branch the tap took.
    EXPECT_EQ(world->events.log.back(), c.logLine);
    EXPECT_EQ(world->played("pop@Heart_plus_Btn"), 1);
    world->frames(1);
    EXPECT_EQ(world->named("Heart_plus_Btn").component<engine::Animator>().currentStateName(), "tap");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Hearts, HeartButtonTap,
    testing::Values(TapCase{"ja", 0, "hearts_pic_offer_j", "日本語:"},
                    TapCase{"en", 0, "hearts_pic_offer_e", "日本語以外"},
                    TapCase{"ko", 0, "hearts_pic_offer_e", "日本語以外"},
                    TapCase{"ja", 1, "hearts_pic_wait_j", "日本語:"},
                    TapCase{"en", 1, "hearts_pic_wait_e", "日本語以外"},
                    // the special path's flag is not the heart button's
                    TapCase{"ja", 2, "hearts_pic_offer_j", "日本語:"}));

TEST(HeartButton, FollowsTheFlagAsItChanges) {
    auto world = rideWithHearts("ja");
    world->hearts().add_Heart();
    // The wait runs from the payout, which came one frame into the ride, so the target is counted
    // from the present time; the extra 0.1 s is six frames past its end.
    world->runUntil(world->engine->time() + 900.1);
    ASSERT_EQ(world->hearts().Ad_Timer(), 0);
    world->engine->tap(world->named("Heart_plus_Btn"));
    EXPECT_EQ(popupPicture(*world), "hearts_pic_offer_j") << "the cool-down is over";
    // The button's own field shows the flag value it worked with at this tap, not the one from the
    // payout.
    EXPECT_EQ(world->button().ad_Timer, 0);
}

TEST(HeartButton, TwoQuickTapsOpenTwoPopUps) {
    auto world = rideWithHearts("en");
    world->engine->tap(world->named("Heart_plus_Btn"));
    world->engine->tap(world->named("Heart_plus_Btn"));
    // An open pop-up does not block the button, and both copies bear the same name, so code that
    // looks a pop-up up by name cannot tell them apart.
    EXPECT_EQ(world->liveNames("popup"), (std::vector<std::string>{"Heart_plus_0", "Heart_plus_0"}));
    EXPECT_EQ(world->played("pop@Heart_plus_Btn"), 2);
}

// The offer pop-up holds the button that asks for the video.
TEST(HeartButton, OfferPopUpCarriesTheWatchVideoButton) {
    auto world = rideWithHearts("ja");
    world->engine->tap(world->named("Heart_plus_Btn"));
    engine::GameObject* watch = world->live("popup").at(0)->findChild("watch_btn");
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->component<engine::Button>().onClick, "onClickAct");
}

}  // namespace
