// The star rating pop-up: ratings by tap sequence (one star in each place at
// every moment), where four and five stars, the rate button, the close
// button and the already-reviewed button lead, what each of them stores,
// and that one tap never opens a link twice.
#include "review/ReviewWorld.h"

#include "platform/Sprite.h"
#include "review/StoreReviewManager_set.h"
#include "review/hoshi_Script.h"

#include <gtest/gtest.h>

namespace {

using namespace review_testing;

// A ride start that opens the pop-up: the third.
ReviewWorld& openOnThirdStart(ReviewWorld& w) {
    // Two starts are already on record when launch runs, so this one is the third. The device
    // language has to be set before this call, as the pop-up is built during it.
    w.preferences.setInt("kidou_rev", 2);
    w.preferences.save();
    w.launch();
    return w;
}

// In the cases below, tags hoshi_01 to hoshi_03 are tapped where the place is still empty and
// hoshi_1 to hoshi_3 where it is filled. In stars, F is a filled place and e an empty one.
struct Rating {
    std::vector<std::string> taps;
    std::string stars;  // by place, left to right
    int rateButtons;
};

class Ratings : public testing::TestWithParam<Rating> {};

TEST_P(Ratings, FillTheStarsUpToTheTappedOneAndShowOneRateButton) {
    const Rating& c = GetParam();
    ReviewWorld w;
    openOnThirdStart(w);
    for (const auto& tag : c.taps) {
        w.tap(tag);
        // Counted before the frame runs, when a replaced star could still linger beside its
        // successor: five means neither a double nor a gap.
        EXPECT_EQ(w.starCount(), 5) << "after " << tag << ", before the frame ends";
        w.frames(1);
    }
    EXPECT_EQ(w.stars(), c.stars);
    EXPECT_EQ(w.shown("RATE_btn"), c.rateButtons);
    EXPECT_EQ(w.shown("review"), 1);
    // Both flags are 0 until the first star is tapped and 1 after any low rating, the same as the
    // number of rate buttons.
    EXPECT_EQ(w.manager().review_set, c.rateButtons);
    EXPECT_EQ(w.manager().review_set_low, c.rateButtons);
    EXPECT_TRUE(w.links.opened.empty());
    // The message is evaluated only when the check fails, so faults[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(w.events.faults.empty()) << w.events.faults[0];
}

// The last case goes up and down: three stars, one, three, two, one, then two, which leaves
// "FFeee". However often the rating changes, one rate button remains.
INSTANTIATE_TEST_SUITE_P(
    Review, Ratings,
    testing::Values(Rating{{}, "eeeee", 0}, Rating{{"hoshi_01"}, "Feeee", 1}, Rating{{"hoshi_02"}, "FFeee", 1},
                    Rating{{"hoshi_03"}, "FFFee", 1}, Rating{{"hoshi_01", "hoshi_1"}, "Feeee", 1},
                    Rating{{"hoshi_03", "hoshi_1"}, "Feeee", 1}, Rating{{"hoshi_03", "hoshi_2"}, "FFeee", 1},
                    Rating{{"hoshi_02", "hoshi_1"}, "Feeee", 1}, Rating{{"hoshi_02", "hoshi_03"}, "FFFee", 1},
                    Rating{{"hoshi_01", "hoshi_02"}, "FFeee", 1}, Rating{{"hoshi_01", "hoshi_03"}, "FFFee", 1},
                    Rating{{"hoshi_03", "hoshi_3"}, "FFFee", 1},
                    Rating{{"hoshi_03", "hoshi_1", "hoshi_03", "hoshi_2", "hoshi_1", "hoshi_02"}, "FFeee", 1}));

TEST(RatingPopUp, TwoTapsBeforeTheFrameEndsStillLeaveOneStarInEachPlace) {
    ReviewWorld w;
    openOnThirdStart(w);
    w.tap("hoshi_03");
    // No frame has run since the first tap, yet the filled star is already there to be tapped, so
    // the exchange of stars cannot wait for the end of the frame.
    w.tap("hoshi_1");
    w.frames(1);
    EXPECT_EQ(w.stars(), "Feeee");
    EXPECT_EQ(w.shown("RATE_btn"), 1);
}

TEST(RatingPopUp, FourOrFiveStarsCloseEverythingAndOpenTheStorePageOnceStoringNothing) {
    for (const char* star : {"hoshi_04", "hoshi_05"}) {
        // Each star is tried on a fresh pop-up and after a low rating, since a rating of two must
        // not turn the way to the store into the way to the guidance page.
        for (bool afterLowRating : {false, true}) {
            ReviewWorld w;
            openOnThirdStart(w);
            if (afterLowRating) {
                w.tap("hoshi_02");
                w.frames(1);
            }
            // Taken after the low rating, so the comparison covers the four or five star tap
            // alone.
            const auto before = w.store();
            // The reference is taken once so that both taps hit the same object. No frame may run
            // between them, because the star is gone after it.
            engine::GameObject& tapped = *w.live(star).front();
            w.engine->tap(tapped);
            w.engine->tap(tapped);  // a second tap on the star that is going
            w.frames(1);
            EXPECT_TRUE(w.popUpClosed()) << star;
            // Comparing with a list of one checks the target and the number of openings together.
            EXPECT_EQ(w.links.opened, std::vector<std::string>{kStoreLink}) << star;
            EXPECT_EQ(w.store(), before) << star;
            // Nothing was stored, so the next start offers the star button.
            w.kill();
            w.launch();
            EXPECT_EQ(w.shown("star_btn"), 1);
        }
    }
}

TEST(RatingPopUp, RateButtonAfterALowRatingOpensTheGuidancePageOnceAndStoresNothing) {
    ReviewWorld w;
    openOnThirdStart(w);
    w.tap("hoshi_01");
    w.frames(1);
    // The snapshot follows the star tap, so it shows what the rate button itself stores.
    const auto before = w.store();
    engine::GameObject& rate = *w.live("RATE_btn").front();
    w.engine->tap(rate);
    w.engine->tap(rate);  // a second tap on the button that is going
    w.frames(1);
    EXPECT_TRUE(w.popUpClosed());
    EXPECT_EQ(w.links.opened, std::vector<std::string>{kGuidanceLink});
    EXPECT_EQ(w.logged("もふらに飛ぶ"), 1);
    // The manager does note the rating as done, but only in memory: the store comparison below
    // finds no change.
    EXPECT_EQ(w.manager().review_shita, 1);
    EXPECT_EQ(w.store(), before);
}

TEST(RatingPopUp, RateButtonWithoutALowRatingLeadsToTheStorePage) {
    ReviewWorld w;
    openOnThirdStart(w);
    // Calling Review_on directly brings up the rate button without any star tapped, so no low
    // rating is on record. That is what sends this button to the store page and not to the
    // guidance page.
    w.manager().Review_on();
    w.frames(1);
    w.tap("RATE_btn");
    EXPECT_EQ(w.links.opened, std::vector<std::string>{kStoreLink});
    EXPECT_EQ(w.logged("googleレビューへ飛ぶ"), 1);
}

TEST(RatingPopUp, CloseButtonForgetsTheRatingWithTheCloseSoundAndChangesNoKey) {
    ReviewWorld w;
    openOnThirdStart(w);
    w.tap("hoshi_02");
    w.frames(1);
    const auto before = w.store();
    w.engine->tap(w.named("review_close"));
    w.frames(1);
    EXPECT_TRUE(w.popUpClosed());
    EXPECT_EQ(w.played("pui@_ScriptFolder"), 1);
    EXPECT_EQ(w.logged("とじる"), 1);
    // Both flags return to 0, so the next pop-up does not begin with the old rating.
    EXPECT_EQ(w.manager().review_set, 0);
    EXPECT_EQ(w.manager().review_set_low, 0);
    EXPECT_EQ(w.store(), before);
    EXPECT_TRUE(w.links.opened.empty());
}

TEST(RatingPopUp, CloseThenTheStarButtonOpensAFreshPopUpAtRatingZero) {
    ReviewWorld w;
    // With three starts already stored the pop-up does not open by itself; the star button is
    // offered and has to be tapped.
    w.preferences.setInt("kidou_rev", 3);
    w.launch();
    w.tap("star_btn");
    w.frames(1);
    EXPECT_EQ(w.logged("日本語:"), 1);
    w.tap("hoshi_03");
    w.frames(1);
    w.engine->tap(w.named("review_close"));
    w.frames(1);
    w.tap("star_btn");
    w.frames(1);
    // Three stars were filled before closing, so five empty ones show that the rating was dropped
    // and not just hidden.
    EXPECT_EQ(w.stars(), "eeeee");
    EXPECT_EQ(w.shown("review"), 1);
    EXPECT_EQ(w.shown("RATE_btn"), 0);
    EXPECT_EQ(w.shown("star_btn"), 1);
}

TEST(RatingPopUp, AlreadyReviewedEndsTheScheduleAndSurvivesAKill) {
    ReviewWorld w;
    w.preferences.setInt("kidou_rev", 3);
    w.launch();
    w.tap("star_btn");
    w.frames(1);
    w.tap("hoshi_01");
    w.frames(1);
    w.engine->tap(w.named("review_reviewed"));
    w.frames(1);
    EXPECT_TRUE(w.popUpClosed());
    EXPECT_EQ(w.shown("star_btn"), 0);
    EXPECT_EQ(w.logged("Review_shitaしたになるのか"), 1);
    EXPECT_TRUE(w.links.opened.empty());
    // The value is read after the kill, so it is one that outlived the running game.
    w.kill();
    EXPECT_EQ(w.stored("review"), 1);
    for (int start = 0; start < 2; ++start) {
        w.launch();
        // Counts cannot be negative, so a sum of 0 means that neither the button nor the pop-up is
        // there. Two starts are tried to show that the schedule stays ended.
        EXPECT_EQ(w.shown("star_btn") + w.shown("review"), 0);
        w.kill();
    }
}

TEST(RatingPopUp, WhileOpenItTakesEveryTapOffTheScreenSoTheStarButtonCannotOpenASecond) {
    ReviewWorld w;
    w.preferences.setInt("kidou_rev", 3);
    w.launch();
    w.tap("star_btn");
    w.frames(1);
    // The star button's place on a 1280 x 720 screen, y from the bottom.
    const engine::Vec3 p = w.live("star_btn").front()->position();
    // Positions are measured from the middle of the screen, so half of 1280 and half of 720 are
    // added. A press at a point, unlike a tap handed to an object, goes to whatever lies on top
    // there, which is what this test is about.
    w.engine->pointerDown(640 + p.x, 360 + p.y);
    w.engine->pointerUp();
    w.frames(1);
    EXPECT_EQ(w.shown("review"), 1);
    EXPECT_EQ(w.starCount(), 5);
}

TEST(RatingPopUp, ARefusedStoreLinkClosesThePopUpAndTheGameGoesOn) {
    ReviewWorld w;
    openOnThirdStart(w);
    // The link sits on the star component itself, so it is changed after the pop-up opens and
    // before the tap.
    for (auto* star : w.live("hoshi_05"))
        star->component<trainride::hoshi_Script>().android_Rev_link = "javascript:alert(1)";
    w.tap("hoshi_05");
    w.frames(2);
    EXPECT_TRUE(w.popUpClosed());
    EXPECT_TRUE(w.links.opened.empty());
    // This has to stop the test when the count differs, since the next line reads the first fault.
    ASSERT_EQ(w.events.faults.size(), 1u);
    EXPECT_NE(w.events.faults[0].find("refused"), std::string::npos);
}

TEST(RatingPopUp, SecondLowRatingReplacesTheRateButton) {
    ReviewWorld w;
    openOnThirdStart(w);
    // Both calls fall in the same frame, so the second meets the button the first has just made.
    w.manager().Review_on();
    w.manager().Review_on();
    w.frames(1);
    EXPECT_EQ(w.shown("RATE_btn"), 1);
}

TEST(RatingPopUp, EnglishPlayersGetTheEnglishPanelAndRateButton) {
    ReviewWorld w;
    // The language is set before the launch, which is when the panel's picture is chosen.
    w.device.setLanguage("en");
    openOnThirdStart(w);
    EXPECT_EQ(w.live("review").front()->component<engine::Sprite>().picture->name, "review_pic_panel_e");
    EXPECT_EQ(w.logged("日本語以外"), 1);
    w.tap("hoshi_02");
    w.frames(1);
    EXPECT_EQ(w.live("RATE_btn").front()->component<engine::Sprite>().picture->name, "review_pic_rate_e");
}

// The settings menu's rate button, taken into a menu panel as the menu's
// templates take it in.
TEST(RateMenuButton, HidesTheMenuPanelAndOpensThePopUpWithTheOpenSound) {
    review_testing::SceneValues values;
    // Only panelMenu_j is given, so the two languages take different ways to the same panel.
    values.extraObjects.push_back(nlohmann::json::parse(R"({"name": "MenuPanel_j", "tag": "Set_menu", "children": [
        {"use": "review_menu_rate_btn_j", "name": "RateButton", "components": [
            {"type": "StoreReviewManager_set", "panelMenu_j": "MenuPanel_j"}]}]})"));
    for (const char* language : {"ja", "en"}) {
        ReviewWorld w(values);
        ASSERT_TRUE(w.problems.empty()) << w.problems[0].text();
        w.device.setLanguage(language);
        w.launch();
        w.engine->tap(w.named("RateButton"));
        w.frames(1);
        // English names no panel of its own: the panel holding the button goes.
        EXPECT_FALSE(w.named("MenuPanel_j").activeSelf()) << language;
        // The panel is hidden and not destroyed, so the menu can show it again.
        EXPECT_FALSE(w.named("MenuPanel_j").destroyPending()) << language;
        EXPECT_EQ(w.shown("review"), 1) << language;
        EXPECT_EQ(w.stars(), "eeeee") << language;
        EXPECT_EQ(w.played("pop@_ScriptFolder"), 1) << language;
        EXPECT_TRUE(w.events.faults.empty()) << w.events.faults[0];
    }
}

}  // namespace
