// The review schedule: what each start of the ride shows, by the stored
// stage and review flag and the test switches, and how the stage moves on
// across launches that end in a kill right after the start.
#include "review/ReviewWorld.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using namespace review_testing;

// Plays starts of the ride in a ReviewWorld and checks both what is on the screen and what is left
// in the store after a kill. The parameterised test covers single starts from a given stage and
// flag; the tests after it follow the log and a run of launches over one store. This value marks a
// key that was never written. It must equal the default that ReviewWorld::stored() hands to
// getInt, so that an absent key compares equal after the kill.
constexpr int kScheduleAbsent = -99;

// One start: what is stored before it, the two test switches, what must be on the screen, and what
// must be stored after it.
struct ScheduleStartCase {
    const char* what;
    int kidouRev;  // stored before the start (kScheduleAbsent: never written)
    int review;
    bool force2, force3;
    bool popUp, starButton;
    int kidouRevAfter, reviewAfter;
};

class ScheduleStart : public testing::TestWithParam<ScheduleStartCase> {};

TEST_P(ScheduleStart, ShowsByStageAndSavesTheStepAtOnce) {
    const ScheduleStartCase& c = GetParam();
    review_testing::SceneValues values;
    // The switches are scene values, and the ReviewWorld constructor turns them into its asset
    // documents, so they must be set before the world is built.
    values.controller()["ForceTest_2kai"] = c.force2;
    values.controller()["ForceTest_3kai"] = c.force3;
    ReviewWorld w(std::move(values));
    ASSERT_TRUE(w.problems.empty()) << w.problems[0].text();
    if (c.kidouRev != kScheduleAbsent) w.preferences.setInt("kidou_rev", c.kidouRev);
    if (c.review != kScheduleAbsent) w.preferences.setInt("review", c.review);
    // Without this save the kill below would also drop the set-up, and a start that rightly writes
    // nothing would read back as absent.
    w.preferences.save();

    w.launch();
    EXPECT_EQ(w.shown("review"), c.popUp ? 1 : 0);
    EXPECT_EQ(w.stars(), c.popUp ? "eeeee" : "?????");
    EXPECT_EQ(w.shown("RATE_btn"), 0);
    EXPECT_EQ(w.shown("star_btn"), c.starButton ? 1 : 0);
    EXPECT_EQ(w.controller().Kidou_num_rev, c.kidouRevAfter);
    EXPECT_TRUE(w.events.faults.empty()) << w.events.faults[0];

    w.kill();  // right after the start: what the start wrote must have been saved
    EXPECT_EQ(w.stored("kidou_rev"), c.kidouRevAfter);
    EXPECT_EQ(w.stored("review"), c.reviewAfter);
}

// The stage moves 1, 2, 3 and then stays. Stored stage 2 shows the pop-up and saves 3; stored
// stage 3 shows the star button. A forced start also puts the review flag back to 0, so 3 and 1
// with the first switch end as 3 and 0.
INSTANTIATE_TEST_SUITE_P(
    Review, ScheduleStart,
    testing::Values(
        ScheduleStartCase{"fresh install", kScheduleAbsent, kScheduleAbsent, false, false, false, false, 1, kScheduleAbsent},
        ScheduleStartCase{"second start", 1, 0, false, false, false, false, 2, 0},
        ScheduleStartCase{"third start", 2, 0, false, false, true, false, 3, 0},
        ScheduleStartCase{"fourth start", 3, 0, false, false, false, true, 3, 0},
        ScheduleStartCase{"reviewed before the third", 2, 1, false, false, false, false, 2, 1},
        ScheduleStartCase{"reviewed later", 3, 1, false, false, false, false, 3, 1},
        ScheduleStartCase{"a stage the game never writes", 7, 0, false, false, false, false, 7, 0},
        ScheduleStartCase{"test always the third", 3, 1, true, false, true, false, 3, 0},
        ScheduleStartCase{"test always a later one", 0, 1, false, true, false, true, 3, 0},
        ScheduleStartCase{"test both the later wins", 1, 1, true, true, false, true, 3, 0}),
    [](const testing::TestParamInfo<ScheduleStartCase>& info) {
        // GoogleTest allows no spaces in these names, so "second start" becomes "secondstart". The
        // texts must still differ once stripped. The cast is needed because isalnum is undefined
        // for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(ReviewSchedule, LogsTheStageTheFlagAndTheStep) {
    ReviewWorld w;
    // No save is needed, as this test never kills the game. The review flag is left unwritten and
    // is logged as 0.
    w.preferences.setInt("kidou_rev", 2);
    w.launch();
    const std::vector<std::string> expected = {"2起動回数", "0レビューしたか？", "日本語:", "3回目だにゃー"};
    std::vector<std::string> review;
    // Other lines are dropped but order and repeats are kept, so a step logged twice or out of
    // turn fails.
    for (const auto& line : w.events.log)
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) review.push_back(line);
    EXPECT_EQ(review, expected);
}

TEST(ReviewSchedule, ReviewedBeforeTheThirdStartLogsTheThirdStepOnEveryStartAndShowsNothing) {
    ReviewWorld w;
    w.preferences.setInt("kidou_rev", 2);
    w.preferences.setInt("review", 1);
    w.preferences.save();
    for (int start = 0; start < 3; ++start) {
        w.launch();
        EXPECT_EQ(w.shown("review"), 0);
        EXPECT_EQ(w.shown("star_btn"), 0);
        w.kill();
    }
    // The stage stays at 2, so each start takes the third step again. The log belongs to the
    // world, not the engine, and so adds up over the three launches.
    EXPECT_EQ(w.logged("3回目だにゃー"), 3);
    EXPECT_EQ(w.logged("日本語:"), 0);
    EXPECT_EQ(w.stored("kidou_rev"), 2);
}

TEST(ReviewSchedule, AcrossKilledLaunchesPopUpOnTheThirdOnlyThenTheStarButtonUntilReviewed) {
    ReviewWorld w;
    struct Seen {
        int popUps, starButtons, kidouRev;
    };
    std::vector<Seen> seen;
    for (int start = 1; start <= 5; ++start) {
        w.launch();
        // Noted before any tap, so the fourth entry still has the star button that is tapped away
        // below.
        seen.push_back({w.shown("review"), w.shown("star_btn"), w.stored("kidou_rev")});
        if (start == 4) {
            // The star button opens the pop-up again; the player says it is done.
            w.tap("star_btn");
            // A frame lets the pop-up's pieces come and go before the next lookup.
            w.frames(1);
            engine::GameObject& reviewed = w.named("review_reviewed");
            w.engine->tap(reviewed);
            w.frames(1);
            EXPECT_TRUE(w.popUpClosed());
            EXPECT_EQ(w.shown("star_btn"), 0);
        }
        w.kill();
    }
    ASSERT_EQ(seen.size(), 5u);
    // Indexed from 0, so the pop-up is expected at index 2, the third start. The fifth start shows
    // nothing because the review stored in the fourth outlived the kill.
    const int popUps[] = {0, 0, 1, 0, 0}, starButtons[] = {0, 0, 0, 1, 0}, stages[] = {1, 2, 3, 3, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].popUps, popUps[i]) << "start " << i + 1;
        EXPECT_EQ(seen[i].starButtons, starButtons[i]) << "start " << i + 1;
        EXPECT_EQ(seen[i].kidouRev, stages[i]) << "start " << i + 1;
    }
    EXPECT_EQ(w.stored("review"), 1);
}

}  // namespace
