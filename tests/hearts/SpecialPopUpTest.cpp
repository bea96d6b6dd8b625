// The way into the specials: the SP button that shows whether 5 hearts are
// there, the special pop-up whose buy buttons spend them or offer a top-up by
// what the count and the cool-down were when it opened, the second top-up
// button, the timer, and a special's whole minute with the SP button's
// return.
#include "hearts/SpecialsWorld.h"

#include "hearts/BTN_SP_Script.h"
#include "hearts/SP_PopUp_Script.h"
#include "hearts/SP_Timer_Script.h"
#include "platform/Animator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using specials_testing::SpecialsWorld;

// Each name is the ending of a buy button, "sp_buy_" plus the name, and of the bought button,
// "sp_btn_" plus the name.
const char* const kSpecials[] = {"big", "freight", "fumikiri", "tram"};

// Searches again on each call, because a purchase removes the SP button and another one appears
// after the special; a kept reference would outlive its object.
engine::Animator& spAnimator(SpecialsWorld& w) { return w.only("SP_BTN").component<engine::Animator>(); }

// --- the SP button ---

TEST(SpButton, LightsUpFromFiveHeartsOnAndFollowsTheCount) {
    struct Case {
        int hearts;
        bool full;
        const char* state;
    };
    // 4 and 5 lie on either side of the price, and 120 shows that a count far above it changes
    // nothing more.
    for (const Case c : {Case{0, false, "waiting"}, Case{4, false, "waiting"}, Case{5, true, "ready"},
                         Case{120, true, "ready"}}) {
        SCOPED_TRACE(c.hearts);
        SpecialsWorld w(c.hearts);
        EXPECT_EQ(spAnimator(w).getBool("heart_full"), c.full);
        // The state has to be right as soon as the world is up, not just the parameter that drives
        // it.
        EXPECT_EQ(spAnimator(w).currentStateName(), c.state);
        EXPECT_EQ(w.only("SP_BTN").component<trainride::BTN_SP_Script>().heart, c.hearts);
    }
    // The same button goes through both changes: the tap heart makes it 5, and the subtraction
    // brings it below 5 again.
    SpecialsWorld w(4);
    w.hearts().AddHeartTap();
    w.frames(1);
    EXPECT_TRUE(spAnimator(w).getBool("heart_full")) << "a heart that arrives lights it at once";
    w.hearts().subtraction_Heart();
    w.frames(1);
    EXPECT_FALSE(spAnimator(w).getBool("heart_full"));
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

TEST(SpButton, OpensTheSpecialPopUpInThePlayersLanguage) {
    for (const char* language : {"ja", "en"}) {
        // 3 hearts are too few to buy anything, yet the pop-up opens: the count is judged by the
        // buy buttons inside it.
        SpecialsWorld w(3, language);
        w.openSpecialPopUp();
        engine::GameObject& popup = w.only("popup");
        EXPECT_EQ(popup.name(), "SP_popup");
        EXPECT_EQ(popup.parent(), &w.named("Canvas"));
        EXPECT_EQ(SpecialsWorld::pictureOf(popup), std::string("hearts_pic_sp_popup_") + (language[0] == 'j' ? "j" : "e"));
        EXPECT_EQ(w.played("pop@SP_BTN"), 1);
        for (const char* special : kSpecials) EXPECT_NE(popup.findChild(std::string("sp_buy_") + special), nullptr);
        EXPECT_EQ(w.live("SP_BTN").size(), 1u) << "opening the pop-up spends nothing";
    }
}

// --- buying ---

TEST(Buy, FiveHeartsBuyTheSpecialWithItsButtonAndTimer) {
    for (const char* special : kSpecials) {
        SCOPED_TRACE(special);
        // Exactly the price, so the purchase has to accept 5 itself and leave 0.
        SpecialsWorld w(5);
        w.buy(special);

        EXPECT_EQ(w.hearts().Heart(), 0);
        // The shown text has a space before the number.
        EXPECT_EQ(w.heartText(), " 0");
        // The default of -1 tells a saved 0 from a key that was never written.
        EXPECT_EQ(w.world->preferences.getInt("SaveHeart", -1), 0);
        // The number at the end of each log line is the count at that moment: 5 before the hearts
        // are spent and 0 after.
        EXPECT_EQ(w.logged("ハート5以上5"), 1);
        EXPECT_EQ(w.logged("ハート消費した0"), 1);
        engine::GameObject* button = w.liveNamed(std::string("sp_btn_") + special);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parent(), &w.named("Canvas"));
        EXPECT_EQ(w.played(std::string("kirakira@sp_btn_") + special), 1);
        EXPECT_EQ(w.only("sp_timer").parent(), &w.named("Canvas"));
        EXPECT_TRUE(w.live("SP_BTN").empty()) << "no second special while this one runs";
        EXPECT_TRUE(w.live("popup").empty());
        EXPECT_TRUE(w.faults().empty()) << w.faults().front();
    }
}

TEST(Buy, BelowFiveOffersAVideoOnTheSpecialPathOrSaysToWait) {
    struct Case {
        const char* language;
        bool coolingDown;
        const char* popup;
        const char* picture;
    };
    for (const Case c : {Case{"ja", false, "SP_plus_0", "hearts_pic_offer_j"},
                         Case{"en", false, "SP_plus_0", "hearts_pic_offer_e"},
                         Case{"ja", true, "SP_plus_1", "hearts_pic_wait_j"},
                         Case{"en", true, "SP_plus_1", "hearts_pic_wait_e"}}) {
        SCOPED_TRACE(std::string(c.language) + (c.coolingDown ? " cooling down" : ""));
        SpecialsWorld w(4, c.language);
        // Set before the pop-up opens, because its buttons go by the flag as it was at that
        // moment.
        if (c.coolingDown) w.hearts().Ad_Timer2(1);
        // Always the opposite of the special path's flag, so a buy button that read the wrong one
        // would open the other pop-up and fail the name check.
        w.hearts().Ad_Timer(c.coolingDown ? 0 : 1);  // the heart button's flag plays no part
        w.buy("tram");

        engine::GameObject& popup = w.only("popup");
        EXPECT_EQ(popup.name(), c.popup);
        EXPECT_EQ(SpecialsWorld::pictureOf(popup), c.picture);
        EXPECT_EQ(popup.findChild("watch_btn") != nullptr, !c.coolingDown);
        EXPECT_EQ(w.logged("ハート5以下4"), 1);
        // From here on nothing may have been bought: the hearts and the SP button stay, and
        // neither a special button nor a timer appears.
        EXPECT_EQ(w.hearts().Heart(), 4);
        EXPECT_EQ(w.live("SP_BTN").size(), 1u);
        EXPECT_EQ(w.liveNamed("sp_btn_tram"), nullptr);
        EXPECT_TRUE(w.live("sp_timer").empty());
        EXPECT_TRUE(w.faults().empty()) << w.faults().front();
    }
}

// The buy buttons judge by what the count was when the pop-up opened.
TEST(Buy, AHeartArrivingWhileThePopUpIsOpenDoesNotChangeItsDecision) {
    SpecialsWorld w(4);
    // Runs up to second 119 of the world's clock, whatever the setup has used. The next timed
    // heart comes within the 2 seconds after the pop-up opens, so the pop-up sees 4 hearts and the
    // count then becomes 5.
    w.runFor(119 - w.now());
    w.openSpecialPopUp();
    w.runFor(2);
    ASSERT_EQ(w.hearts().Heart(), 5) << "the timed heart came";
    EXPECT_TRUE(spAnimator(w).getBool("heart_full"));
    w.tapNamed("sp_buy_big");
    w.frames(1);
    // The offer appears although 5 hearts are there by now, and none of them is spent.
    EXPECT_EQ(w.only("popup").name(), "SP_plus_0");
    EXPECT_EQ(w.hearts().Heart(), 5);

    // Opened again now, the same button buys.
    w.tapNamed("close_btn");
    w.frames(1);
    // A new pop-up reads the count afresh, sees 5 and buys.
    w.buy("big");
    EXPECT_EQ(w.hearts().Heart(), 0);
    EXPECT_NE(w.liveNamed("sp_btn_big"), nullptr);
}

// The pop-up that closes is the one the button is in, also when the day's
// login pop-up is still open under it: the buy buttons cannot stay on the
// screen once they have spent the hearts.
TEST(Buy, ClosesThePopUpItIsInWhenAnotherIsOpen) {
    SpecialsWorld w(12);
    // The login pop-up carries the same "popup" tag, so closing whichever pop-up a search by tag
    // finds first could take away the wrong one.
    w.hearts().login_PopUp();
    w.frames(1);
    w.buy("freight");
    EXPECT_EQ(w.liveNames("popup"), std::vector<std::string>{"login_popup"});
    // 12 - 5: the purchase went through as well as closing its own pop-up.
    EXPECT_EQ(w.hearts().Heart(), 7);
    EXPECT_EQ(w.liveNamed("sp_buy_freight"), nullptr);
}

// Two taps on the SP button open two pop-ups that both saw the same hearts:
// only the first buy spends them, also once the special is over and the SP
// button is back while the older pop-up is still open.
TEST(Buy, OneSpecialAtATimeWhateverPopUpsAreOpen) {
    for (bool afterTheSpecial : {false, true}) {
        SCOPED_TRACE(afterTheSpecial);
        SpecialsWorld w(5);
        // No frame runs between the two taps, so both pop-ups open on the same 5 hearts.
        w.tap(w.only("SP_BTN"));
        w.tap(w.only("SP_BTN"));
        w.frames(1);
        ASSERT_EQ(w.live("popup").size(), 2u);
        engine::GameObject* first = w.live("popup")[0];
        // Both pop-ups are picked out before the first purchase closes one of them; the second
        // stays open and is used after it.
        engine::GameObject* second = w.live("popup")[1];
        ASSERT_TRUE(w.tap(*first->findChild("sp_buy_big")));
        w.frames(1);
        // 70 seconds is past the SP button's return at 67, so in this run a missing SP button
        // can't be what stops the second purchase. It also ends well before the timed heart around
        // second 120, so the count stays 0.
        if (afterTheSpecial) w.runFor(70);
        ASSERT_EQ(w.live("SP_BTN").size(), afterTheSpecial ? 1u : 0u);
        ASSERT_TRUE(w.tap(*second->findChild("sp_buy_tram")));
        w.frames(1);
        // A second purchase would have taken 5 more and left -5.
        EXPECT_EQ(w.hearts().Heart(), 0);
        EXPECT_EQ(w.world->preferences.getInt("SaveHeart", -1), 0);
        EXPECT_EQ(w.liveNamed("sp_btn_tram"), nullptr);
        EXPECT_TRUE(w.live("popup").empty()) << "the older pop-up closed";
        EXPECT_TRUE(w.faults().empty()) << w.faults().front();
    }
}

TEST(Buy, ValuesCopyTheCountAndSetItWithoutShowingOrSaving) {
    SpecialsWorld w(9);
    w.openSpecialPopUp();
    auto& buy = w.liveNamed("sp_buy_big")->component<trainride::SP_PopUp_Script>();
    EXPECT_EQ(buy.heart, 9);
    // Adds 5 hearts, shows and saves the new count, and leaves the cool-down flag at 1. The buy
    // button still holds 9 until GetValue copies both values.
    w.hearts().add_Heart2();
    buy.GetValue();
    EXPECT_EQ(buy.heart, 14);
    EXPECT_EQ(buy.ad_Timer2, 1);
    buy.SetValue(3);
    EXPECT_EQ(w.hearts().Heart(), 3);
    // The text and the saved value still say 14 while the count is 3: SetValue changes the number
    // alone.
    EXPECT_EQ(w.heartText(), " 14");
    EXPECT_EQ(w.world->preferences.getInt("SaveHeart", -1), 14);
    // Takes the price without looking at the count, so 3 becomes 3 - 5 = -2. Whoever calls it has
    // to check for 5 hearts first.
    buy.CallFunction();
    EXPECT_EQ(w.hearts().Heart(), -2);
}

// --- the second top-up button, inside the special pop-up ---

TEST(TopUpButton, OpensTheSpecialPathsPopUpByTheFlagWhenThePopUpOpened) {
    struct Case {
        bool coolingDownAtOpen;
        const char* popup;
    };
    // The flag is turned round once the pop-up is open, so each case would get the other pop-up if
    // the button read it at the tap.
    for (const Case c : {Case{false, "SP_plus_0"}, Case{true, "SP_plus_1"}}) {
        SCOPED_TRACE(c.popup);
        SpecialsWorld w(2, "en");
        w.hearts().Ad_Timer2(c.coolingDownAtOpen ? 1 : 0);
        w.openSpecialPopUp();
        w.hearts().Ad_Timer2(c.coolingDownAtOpen ? 0 : 1);  // changes after it opened count for nothing
        EXPECT_TRUE(w.tapNamed("heart_plus_btn2"));
        // The sound comes from BgController and not from the tapped button.
        EXPECT_EQ(w.played("pop@BgController"), 1);
        w.frames(1);
        // The list holds just the new pop-up, so the special pop-up with the button in it has
        // closed.
        EXPECT_EQ(w.liveNames("popup"), std::vector<std::string>{c.popup});
        EXPECT_TRUE(w.faults().empty()) << w.faults().front();
    }
}

// --- the close buttons ---

TEST(CloseButton, EveryPopUpClosesWithTheRidesCloseSound) {
    SpecialsWorld w(2);
    const char* const popups[] = {"hearts_login_j", "hearts_plus_offer_e", "hearts_plus_wait_j",
                                  "hearts_testmode_popup", "ads_get_e", "ads_testmode_popup", "hearts_sp_popup_j",
                                  "specials_offer_e", "specials_wait_j"};
    for (const char* name : popups) {
        SCOPED_TRACE(name);
        // Made straight from its template, so each pop-up is tested without the hearts, flags or
        // login that would normally open it.
        engine::GameObject& popup = w.scene().instantiate(w.templateNamed(name), w.named("Canvas"));
        w.frames(1);
        // The world is shared by all the pop-ups and the sound count keeps growing, so each round
        // compares with its own start.
        const int before = w.played("pui@BgController");
        ASSERT_NE(popup.findChild("close_btn"), nullptr);
        EXPECT_TRUE(w.tap(*popup.findChild("close_btn")));
        EXPECT_EQ(w.played("pui@BgController"), before + 1);
        w.frames(1);
        // This also leaves the screen empty for the next round; a pop-up left behind would fail
        // that round too.
        EXPECT_TRUE(w.live("popup").empty());
    }
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

// --- the timer ---

TEST(SpecialTimer, CountsWholeSecondsDownAndStopsBelowZero) {
    SpecialsWorld w(0);
    // The timer is placed by itself, with no purchase, so no special ends during the test.
    engine::GameObject& object = w.scene().instantiate(w.templateNamed("specials_timer"), w.named("Canvas"));
    auto& timer = object.component<trainride::SP_Timer_Script>();
    auto text = [&] { return w.named("SP_Time_text").component<engine::Text>().text; };
    EXPECT_EQ(object.tag(), "sp_timer");
    EXPECT_FLOAT_EQ(timer.totalTime, 60);
    w.frames(1);
    // After one frame slightly less than 60 seconds are left, and the fraction is dropped.
    EXPECT_EQ(text(), "59") << "cut toward zero";
    w.runFor(59.5);
    // Slightly less than half a second is left, so the text already reads 0 although the time
    // isn't up.
    EXPECT_EQ(text(), "0");
    EXPECT_EQ(timer.seconds, 0);

    // A long last frame shows the value below zero, and then nothing changes.
    timer.totalTime = 0.5f;
    // 0.5 - 2.0 leaves -1.5, which is cut toward zero to -1; rounding down would show -2.
    w.frames(1, 2.0);
    EXPECT_EQ(text(), "-1");
    w.frames(3, 2.0);
    // Three more frames of 2 seconds would have brought it to -7.5; the countdown stops once the
    // value is below zero.
    EXPECT_FLOAT_EQ(timer.totalTime, -1.5f);
    EXPECT_EQ(text(), "-1");
}

// --- a special's minute ---

TEST(SpecialLife, LastsSixtySecondsAndTheSpButtonComesBackSevenSecondsLater) {
    // 7 - 5 leaves 2, so the SP button that returns at the end must be unlit.
    SpecialsWorld w(7);
    w.buy("fumikiri");
    // The later waits are worked out from this moment, so small differences in the steps before
    // them don't add up.
    const double bought = w.now();
    w.runFor(59.9);
    ASSERT_NE(w.liveNamed("sp_btn_fumikiri"), nullptr);
    EXPECT_EQ(w.live("sp_timer").size(), 1u);
    w.runFor(bought + 60.05 - w.now());
    // At 60.05 seconds the special has ended with its sound and the timer has gone, but the button
    // is in its last 0.2 seconds. The next step, to 60.25, is past them.
    EXPECT_EQ(w.played("pui@sp_btn_fumikiri"), 1);
    EXPECT_TRUE(w.live("sp_timer").empty()) << "the heart controller takes the timer away";
    EXPECT_NE(w.liveNamed("sp_btn_fumikiri"), nullptr) << "the button goes 0.2 seconds later";
    w.runFor(0.2);
    EXPECT_EQ(w.liveNamed("sp_btn_fumikiri"), nullptr);
    w.runFor(bought + 66.9 - w.now());
    // Absent at 66.9 seconds and there at 67.1, which pins the return to 7 seconds after the end
    // of the minute.
    EXPECT_TRUE(w.live("SP_BTN").empty());
    w.runFor(0.2);
    ASSERT_EQ(w.live("SP_BTN").size(), 1u);
    EXPECT_FALSE(spAnimator(w).getBool("heart_full")) << "2 hearts left";
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

// --- the paid-edition button ---

TEST(PaidEditionButton, ShowsOnlyWhenTheSceneAsksForIt) {
    struct Case {
        bool on;
        const char* language;
        const char* picture;  // empty: no button
    };
    for (const Case c : {Case{false, "ja", ""}, Case{true, "ja", "specials_pic_sell_btn_j"},
                         Case{true, "en", "specials_pic_sell_btn_e"}}) {
        SCOPED_TRACE(c.picture);
        // Edits a scene file's text on its way into the world: the specials file gets the case's
        // sell_btn_on in its Btn_controller_Script components, and other files pass through
        // unchanged. The files themselves stay as they are.
        const auto sellButtonOn = [&](const std::string& file, std::string& text) {
            if (file != "specials/specials.json") return;
            nlohmann::json doc = nlohmann::json::parse(text);
            for (auto& o : doc["extend"]["objects"])
                for (auto& comp : o["components"])
                    if (comp["type"] == "Btn_controller_Script") comp["sell_btn_on"] = c.on;
            text = doc.dump();
        };
        SpecialsWorld w(0, c.language, sellButtonOn);
        engine::GameObject* sell = w.liveNamed("koukokunashiBtn");
        // The log line shows the decision by itself, apart from whether the button was found.
        EXPECT_EQ(w.logged("有料ボタン　出す"), c.on ? 1 : 0);
        // Stops the test on a mismatch, so the checks below only run with a button; the case
        // without one ends at the next line.
        ASSERT_EQ(sell != nullptr, c.on);
        if (!sell) continue;
        EXPECT_EQ(SpecialsWorld::pictureOf(*sell), c.picture);
        EXPECT_EQ(sell->parent(), &w.named("Canvas"));
    }
}

}  // namespace
