// The watch-video buttons of the offer pop-ups, tapped as the child taps
// them: a video watched to its end pays 5 hearts once on the path that
// asked and starts that path's cool-down; a video that does not load, does
// not show or is closed early pays nothing, and the next tap asks again.
#include "hearts/SpecialsWorld.h"

#include "ads/GoogleAds.h"

#include <gtest/gtest.h>

namespace {

using specials_testing::SpecialsWorld;

int adEvents(const SpecialsWorld& w, const std::string& op) {
    return int(std::count_if(w.world->events.ads.begin(), w.world->events.ads.end(),
                             [&](const auto& ad) { return ad.op == op; }));
}

// The offer of a path: the heart button's, or the special pop-up's below 5.
void openOffer(SpecialsWorld& w, int path) {
    if (path == trainride::kAdPathHeartButton) {
        w.tap(w.named("Heart_plus_Btn"));
    } else {
        w.openSpecialPopUp();
        w.tapNamed("sp_buy_tram");
    }
    w.frames(1);
}

void tapWatch(SpecialsWorld& w) {
    engine::GameObject* watch = w.only("popup").findChild("watch_btn");
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(w.tap(*watch));
    w.frames(1);
    EXPECT_TRUE(w.live("popup").empty()) << "the offer closes at once";
}

struct PathCase {
    int path;
    const char* offer;
};

class WatchedToTheEnd : public testing::TestWithParam<PathCase> {};

TEST_P(WatchedToTheEnd, PaysFiveOnceOnThePathThatAskedWithItsCoolDown) {
    const PathCase& c = GetParam();
    SpecialsWorld w(3);
    w.runFor(1);  // the first video has loaded
    openOffer(w, c.path);
    EXPECT_EQ(w.only("popup").name(), c.offer);
    tapWatch(w);
    EXPECT_EQ(adEvents(w, "rewarded_show"), 1);
    w.runFor(6);

    EXPECT_EQ(w.hearts().Heart(), 8);
    EXPECT_EQ(w.heartText(), " 8");
    EXPECT_EQ(w.world->preferences.getInt("SaveHeart", -1), 8);
    const bool heartButtonPath = c.path == trainride::kAdPathHeartButton;
    EXPECT_EQ(w.hearts().Ad_Timer(), heartButtonPath ? 1 : 0);
    EXPECT_EQ(w.hearts().Ad_Timer2(), heartButtonPath ? 0 : 1);
    EXPECT_EQ(w.liveNames("popup"), std::vector<std::string>{"Get_popup"});
    w.runFor(30);
    EXPECT_EQ(w.hearts().Heart(), 8) << "paid once";
    w.runFor(875);
    EXPECT_EQ(w.hearts().Ad_Timer() + w.hearts().Ad_Timer2(), 0) << "the cool-down lasts 900 seconds";
    EXPECT_TRUE(w.faults().empty()) << w.faults().front();
}

INSTANTIATE_TEST_SUITE_P(Paths, WatchedToTheEnd,
                         testing::Values(PathCase{trainride::kAdPathHeartButton, "Heart_plus_0"},
                                         PathCase{trainride::kAdPathSpecial, "SP_plus_0"}));

// Within the cool-down the same tap says to wait; the other path still offers.
TEST(WatchVideo, TheCoolDownOfOnePathLeavesTheOtherOffering) {
    SpecialsWorld w(3);
    w.runFor(1);
    openOffer(w, trainride::kAdPathSpecial);
    tapWatch(w);
    w.runFor(6);
    for (auto* popup : w.live("popup")) w.scene().destroy(*popup);
    w.runFor(7.5);  // the SP button is back after the reward pop-up is gone
    w.hearts().Heart(3);
    openOffer(w, trainride::kAdPathSpecial);
    EXPECT_EQ(w.liveNames("popup"), std::vector<std::string>{"SP_plus_1"});
    for (auto* popup : w.live("popup")) w.scene().destroy(*popup);
    w.frames(1);
    openOffer(w, trainride::kAdPathHeartButton);
    EXPECT_EQ(w.liveNames("popup"), std::vector<std::string>{"Heart_plus_0"});
}

TEST(WatchVideo, ATapBeforeAnyVideoHasLoadedClosesTheOfferAndGivesNothing) {
    SpecialsWorld w(3);
    openOffer(w, trainride::kAdPathHeartButton);
    tapWatch(w);
    EXPECT_EQ(adEvents(w, "rewarded_show"), 0);
    w.runFor(20);
    EXPECT_EQ(w.hearts().Heart(), 3);
    EXPECT_EQ(w.hearts().Ad_Timer(), 0);
}

// What goes wrong pays nothing; the next tap asks the ads service again.
TEST(WatchVideo, AFailedOrUnfinishedVideoPaysNothingAndTheNextTapAsksAgain) {
    struct Case {
        const char* what;
        void (*spoil)(engine::SimulatedAdsSettings&);
        const char* askedAgain;  // what the next tap makes the service do
        int before;              // how often it did that before the next tap
    };
    const Case cases[] = {
        // The ride's own load failed, so the first tap has already asked for another.
        {"no fill", [](engine::SimulatedAdsSettings& s) { s.fill = false; }, "rewarded_load", 2},
        {"no show", [](engine::SimulatedAdsSettings& s) { s.show = false; }, "rewarded_show", 1},
        {"closed early", [](engine::SimulatedAdsSettings& s) { s.reward = false; }, "rewarded_load", 1},
    };
    for (const Case& c : cases) {
        for (int path : {trainride::kAdPathHeartButton, trainride::kAdPathSpecial}) {
            SCOPED_TRACE(std::string(c.what) + " on path " + std::to_string(path));
            SpecialsWorld w(3, "ja", {}, [&](specials_testing::TestWorld& t) { c.spoil(t.ads.settings()); });
            w.runFor(1);
            openOffer(w, path);
            tapWatch(w);
            w.runFor(8);
            EXPECT_EQ(w.hearts().Heart(), 3);
            EXPECT_EQ(w.hearts().Ad_Timer() + w.hearts().Ad_Timer2(), 0);
            EXPECT_TRUE(w.live("popup").empty()) << "no reward pop-up";
            const int before = adEvents(w, c.askedAgain);
            EXPECT_EQ(before, c.before);

            openOffer(w, path);
            tapWatch(w);
            EXPECT_EQ(adEvents(w, c.askedAgain), before + 1);
            EXPECT_TRUE(w.faults().empty()) << w.faults().front();
        }
    }
}

}  // namespace
