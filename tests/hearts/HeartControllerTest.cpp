// The heart controller in its ride scene: the login bonus across launches,
// days and zones, the timed heart, taps, the panel, the cool-down flags, the
// SP button cycle, the test modes, and what a crash keeps.
#include "hearts/HeartsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using hearts_testing::codeOf;
using hearts_testing::HeartsWorld;
using hearts_testing::SceneValues;
using trainride::DateKind;
using trainride::DateValue;

constexpr engine::CivilDateTime kControllerMorning{2025, 3, 10, 9, 0, 0};
constexpr engine::CivilDateTime kEvening{2025, 3, 10, 21, 30, 0};
constexpr engine::CivilDateTime kNextMorning{2025, 3, 11, 7, 0, 0};
constexpr engine::CivilDateTime kDayBefore{2025, 3, 9, 12, 0, 0};
// Default for reads of keys that should exist. No test stores this value, not even the one that
// stores INT32_MIN, so an absent key cannot pass for a saved one.
constexpr int kControllerAbsent = INT_MIN + 11;

// The lines of `expected` appear in the log in this order (others between).
void expectLogInOrder(const HeartsWorld& world, const std::vector<std::string>& expected) {
    // The search resumes just behind the last match, so a line listed twice must be logged twice.
    // The ASSERT leaves this helper only; the calling test carries on with its other checks.
    auto at = world.events.log.begin();
    for (const std::string& line : expected) {
        at = std::find(at, world.events.log.end(), line);
        ASSERT_NE(at, world.events.log.end()) << "missing or out of order: " << line;
        ++at;
    }
}

// A store as the start-up flow leaves it before the first ride.
HeartsWorld& firstLaunchStore(HeartsWorld& world) {
    // A launch state of 1 marks the first ride. It is saved here so that a later crash() falls
    // back to this store and not to an empty one.
    world.preferences.setInt("kidou", 1);
    world.preferences.save();
    return world;
}

// A store whose login date is already today (2025-03-10, UTC).
void riddenToday(HeartsWorld& world, int hearts) {
    // A launch on kControllerMorning after this gives no bonus, so the ride starts with exactly
    // `hearts`. A launch on another day adds 5 to it.
    world.preferences.setInt("kidou", 2);
    world.preferences.setInt("SaveHeart", hearts);
    world.preferences.setText("today_save", codeOf(2025, 3, 10));
    world.preferences.save();
}

// --- the login bonus ---

TEST(LoginBonus, FirstRideGivesEightWithThePopUpAndRecordsTheRide) {
    HeartsWorld world;
    firstLaunchStore(world).launch(kControllerMorning);

    EXPECT_EQ(world.hearts().Heart(), 8);
    EXPECT_EQ(world.heartText(), " 8");
    EXPECT_EQ(world.liveNames("popup"), std::vector<std::string>{"login_popup"});
    EXPECT_EQ(world.played("pinporon@heart_controller"), 1);
    EXPECT_EQ(world.hearts().Kidou_num, 2);
    expectLogInOrder(world, {"******************** ログイン制御　本番モード", "起動回数　一回目1",
                             "今日を保存2025/03/10 0:00:00", "起動回数追加2"});

    // After the crash the store holds just what was saved. All three values survive, so the first
    // ride saves its date too, unlike the later daily bonus.
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("kidou", kControllerAbsent), 2);
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 8);
    EXPECT_EQ(world.preferences.getText("today_save"), codeOf(2025, 3, 10));
    EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
}

TEST(LoginBonus, TheSameDayAgainGivesNothing) {
    HeartsWorld world;
    firstLaunchStore(world).launch(kControllerMorning);
    world.frames(3);
    // The event record belongs to the world and outlives a launch, so it is emptied to keep the
    // first ride's jingle out of the counts below.
    world.events = {};

    world.launch(kEvening);
    EXPECT_EQ(world.hearts().Heart(), 8);
    EXPECT_EQ(world.heartText(), " 8");
    EXPECT_TRUE(world.live("popup").empty());
    EXPECT_EQ(world.played("pinporon@heart_controller"), 0);
    // 13 would be the 8 saved hearts plus a wrongly given bonus of 5.
    EXPECT_EQ(world.logged("heart　保持数13"), 0);
    EXPECT_EQ(world.panelPicture(), "hearts_pic_panel_5");
}

struct NextRideCase {
    const char* what;
    engine::CivilDateTime when;
    std::int32_t offset;  // of the zone the second ride is in
};

void PrintTo(const NextRideCase& c, std::ostream* os) { *os << c.what; }

class BonusAgain : public testing::TestWithParam<NextRideCase> {};

// Any other day counts, earlier ones too, and so does the same day read in
// another zone: the stored midnight is no longer this zone's midnight.
TEST_P(BonusAgain, GivesFiveMoreWithThePopUp) {
    HeartsWorld world;
    riddenToday(world, 120);
    const NextRideCase& c = GetParam();
    // The zone must be set before the launch, which reads its local time in the zone set last.
    world.device.setUtcOffset(c.offset);
    world.launch(c.when);

    // 120 + 5 = 125: the bonus is not held back by the limit of 100 that stops the timed heart.
    EXPECT_EQ(world.hearts().Heart(), 125);
    EXPECT_EQ(world.heartText(), " 125");
    EXPECT_EQ(world.liveNames("popup"), std::vector<std::string>{"login_popup"});
    EXPECT_EQ(world.played("pinporon@heart_controller"), 1);
    EXPECT_EQ(world.logged("heart　保持数125"), 1);
    EXPECT_EQ(world.preferences.getText("today_save"), codeOf(c.when.year, c.when.month, c.when.day, c.offset));
    EXPECT_EQ(world.preferences.getInt("kidou", kControllerAbsent), 2) << "only the first ride writes the launch state";
}

// The zone cases work because the date is stored as an instant. Midnight of 10 March at UTC reads
// as 09:00 at UTC+9 and as 23:30 on 9 March half an hour west; neither is a local midnight of the
// 10th, so the day counts as new.
INSTANTIATE_TEST_SUITE_P(Login, BonusAgain,
                         testing::Values(NextRideCase{"the next day", kNextMorning, 0},
                                         NextRideCase{"the clock set back a day", kDayBefore, 0},
                                         NextRideCase{"the same day in another zone", kEvening, 9 * 3600},
                                         NextRideCase{"the same day half an hour west", kEvening, -1800}));

// A broken save must not stop the ride: it hands out the bonus and stores a
// good date again.
TEST(LoginBonus, DamagedLoginDateGivesTheBonus) {
    // The texts cover nothing at all, a word, digits with a letter behind them, a number one past
    // the largest signed 64-bit value, and a negative number far too long for 64 bits.
    const std::string damaged[] = {"", "yesterday", "12a", "9223372036854775808", "3155378976000000000",
                                   "-" + std::string(30, '9')};
    for (const std::string& text : damaged) {
        SCOPED_TRACE('"' + text + '"');
        HeartsWorld world;
        world.preferences.setInt("kidou", 2);
        world.preferences.setInt("SaveHeart", 3);
        world.preferences.setText("today_save", text);
        world.launch(kControllerMorning);
        // 3 + 5 = 8: the damaged date costs the player none of the saved hearts.
        EXPECT_EQ(world.hearts().Heart(), 8);
        EXPECT_EQ(world.preferences.getText("today_save"), codeOf(2025, 3, 10));
        world.frames(2);
        EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
    }
}

// A zone whose summer time starts at local midnight (UTC-3 to UTC-2 on
// 2025-11-02 at 03:00 UTC): that day has no 00:00.
std::int32_t midnightGapZone(std::int64_t utcSeconds) {
    // Before the change the offset is -3 h, so the clock reaches 23:59:59 on 1 November and goes
    // on at 01:00 on the 2nd. The comparison is made in UTC because the local time would be
    // ambiguous or absent around a change.
    const std::int64_t change = engine::secondsFromCivil({2025, 11, 2, 3, 0, 0});
    return utcSeconds >= change ? -2 * 3600 : -3 * 3600;
}

TEST(LoginBonus, DayWithoutMidnightGivesItOnce) {
    HeartsWorld world;
    // The rule takes the place of the device's offset in the clock the game reads. launchAtUtc
    // sets the device's own offset to 0, so the given time is taken as UTC.
    world.clock.zone = midnightGapZone;
    riddenToday(world, 10);
    world.launchAtUtc({2025, 11, 2, 12, 0, 0});  // 10:00 local
    EXPECT_EQ(world.hearts().Heart(), 15);
    // The date is still written as 0:00:00, a time this day does not have. Storing it and reading
    // it back must give the same day, or the evening launch would pay again.
    EXPECT_EQ(world.logged("今日を保存2025/11/02 0:00:00"), 1);
    world.frames(1);

    world.launchAtUtc({2025, 11, 2, 20, 0, 0});  // 18:00 local
    EXPECT_EQ(world.hearts().Heart(), 15);
    EXPECT_TRUE(world.live("popup").empty());

    world.launchAtUtc({2025, 11, 3, 12, 0, 0});
    EXPECT_EQ(world.hearts().Heart(), 20) << "the next day as usual";
}

// The daily bonus saves the count at once but leaves the date for the next
// save: a crash right after the start hands out the bonus once more.
TEST(LoginBonus, DateOfTheBonusWaitsForTheNextSave) {
    HeartsWorld world;
    riddenToday(world, 20);
    world.launch(kNextMorning);
    EXPECT_EQ(world.hearts().Heart(), 25);
    // The date of 11 March was written after the bonus had saved the count, so the crash takes it
    // back to the 10th while the 25 hearts stay.
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 25);
    EXPECT_EQ(world.preferences.getText("today_save"), codeOf(2025, 3, 10));
}

TEST(LoginBonus, OutsideProductionNothingIsReadAndCountingStartsFromZero) {
    SceneValues values;
    values.controller()["honban"] = false;
    HeartsWorld world(values);
    riddenToday(world, 40);
    // Taken after riddenToday, whose own save would otherwise count as one made by the launch.
    const int savesBefore = world.preferences.saveCount();
    world.launch(kControllerMorning);

    EXPECT_EQ(world.logged("*****************本番モードではありません　ログイン"), 1);
    EXPECT_EQ(world.hearts().Heart(), 0);
    EXPECT_EQ(world.heartText(), " 0");
    EXPECT_EQ(world.panelPicture(), "hearts_pic_panel_0");
    EXPECT_EQ(world.preferences.saveCount(), savesBefore);
    // The count in memory started from 0, not from the stored 40, so this tap writes 1 over the
    // 40.
    world.hearts().AddHeartTap();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 1);
}

// --- the test modes ---

struct TestModeCase {
    // Name of the controller's scene value that is switched on, with honban off.
    const char* flag;
    std::vector<std::string> lines;
    int hearts;
    // Whether the mode ends with today's date in the store; if not, the old date the mode itself
    // planted is still there.
    bool todayStored;
};

void PrintTo(const TestModeCase& c, std::ostream* os) { *os << c.flag; }

class TestMode : public testing::TestWithParam<TestModeCase> {};

// The mode works on a launch count of its own: the log tells of it being set to 1 or 2, yet the
// stored launch state stays at the 2 written here. Hearts and login date, by contrast, are
// overwritten in the store.
TEST_P(TestMode, ForcesTheLoginAndNeverTouchesTheLaunchState) {
    const TestModeCase& c = GetParam();
    SceneValues values;
    values.controller()["honban"] = false;
    values.controller()[c.flag] = true;
    HeartsWorld world(values);
    world.preferences.setInt("kidou", 2);
    world.launch(kControllerMorning);

    expectLogInOrder(world, c.lines);
    EXPECT_EQ(world.hearts().Heart(), c.hearts);
    EXPECT_EQ(world.heartText(), " " + std::to_string(c.hearts));
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), c.hearts);
    EXPECT_EQ(world.liveNames("popup"), (std::vector<std::string>{"testmode_popup", "login_popup"}));
    EXPECT_EQ(world.played("pinporon@heart_controller"), 1);
    EXPECT_EQ(world.preferences.getText("today_save"),
              c.todayStored ? codeOf(2025, 3, 10) : "636453504000000000");
    EXPECT_EQ(world.preferences.getInt("kidou", kControllerAbsent), 2);
}

// The modes differ in their last steps. Test1 and Test2 end on the 8 hearts they set and leave the
// planted date. Test3 sets 88, finds that the planted 2017 date is not today, adds the bonus of 5
// to reach 93 and stores today's date.
INSTANTIATE_TEST_SUITE_P(
    Login, TestMode,
    testing::Values(
        TestModeCase{"ForceTest1",
                     {"***************** ログイン制御　Test1　初ログイン", "起動回数を1にする1",
                      "ハートの数を変更してセーブする8", "セーブから戻した日付2017/11/04 0:00:00",
                      "*****************本番モードではありません　ログイン"},
                     8, false},
        TestModeCase{"ForceTest2",
                     {"***************** ログイン制御　Test2　今日一回目", "起動回数を2にする2",
                      "ハートの数を変更してセーブする8", "セーブから戻した日付2017/11/04 0:00:00"},
                     8, false},
        TestModeCase{"ForceTest3",
                     {"***************** ログイン制御　Test3　今日二回目", "起動回数を2にする2",
                      "ハートの数を変更してセーブする88", "heart ロード88", "セーブから戻した日付2017/11/04 0:00:00",
                      "///////////今日やってない", "heart　保持数93", "今日を保存2025/03/10 0:00:00"},
                     93, true}));

// --- the timed heart ---

TEST(TimedHeart, ComesEveryTwoMinutesUpToOneHundred) {
    // Starting at 99 leaves room for one timed heart, so the first tick at 120 s pays and the
    // second at 240 s meets the limit.
    HeartsWorld world;
    riddenToday(world, 99);
    world.launch(kControllerMorning);
    // Frames are 1/60 s long, so this stops at frame 7199, at about 119.983 s; the next frame is
    // the one that reaches 120 s.
    world.runUntil(119.98);  // the last frame before 120 s
    EXPECT_EQ(world.hearts().Heart(), 99);

    world.runUntil(120);
    EXPECT_EQ(world.hearts().Heart(), 100);
    EXPECT_EQ(world.heartText(), " 100");
    EXPECT_EQ(world.logged("ハートが追加された100"), 1);
    EXPECT_EQ(world.played("poon@heart_controller"), 1);
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 100);

    world.runUntil(240);
    // The tick still comes when the count is full, but it just logs: no heart and no second sound.
    EXPECT_EQ(world.logged("ハートがいっぱいです100"), 1);
    EXPECT_EQ(world.hearts().Heart(), 100);
    EXPECT_EQ(world.played("poon@heart_controller"), 1);

    world.hearts().AddHeartTap();
    EXPECT_EQ(world.hearts().Heart(), 101) << "taps still count past 100";
}

// --- taps ---

TEST(TapHeart, AddsOneWithSparkleAndBounceUpToOneThousand) {
    HeartsWorld world;
    riddenToday(world, 999);
    world.launch(kControllerMorning);
    world.frames(1);

    world.hearts().AddHeartTap();
    EXPECT_EQ(world.hearts().Heart(), 1000);
    EXPECT_EQ(world.logged("ハートが追加された1000"), 1);
    EXPECT_EQ(world.played("kirarin@heart_controller"), 1);
    // The tap also starts the plus button's animation, whose state is read after a frame has run.
    world.frames(1);
    EXPECT_EQ(world.named("Heart_plus_Btn").component<engine::Animator>().currentStateName(), "tap");
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 1000);

    // At the limit a tap must leave log and store untouched, so both are measured after the tap
    // that reached 1000.
    const auto logLines = world.events.log.size();
    const int saves = world.preferences.saveCount();
    world.hearts().AddHeartTap();
    EXPECT_EQ(world.hearts().Heart(), 1000);
    EXPECT_EQ(world.played("kirarin@heart_controller"), 2) << "the sparkle still plays";
    EXPECT_EQ(world.events.log.size(), logLines);
    EXPECT_EQ(world.preferences.saveCount(), saves);
}

// --- the panel ---

struct PanelCase {
    int start;
    int change;  // +1 a tap, -5 a spend
    const char* picture;
    const char* text;
};

// A positive change gets its plus sign here and a negative one brings its own, so cases read as
// "3+1" or "9-5".
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.start << (c.change > 0 ? "+" : "") << c.change; }

class Panel : public testing::TestWithParam<PanelCase> {};

// The change is made after a first frame, so the panel from the launch is already in place and has
// to be replaced, not just created. panelPicture also fails the case if two panels remain.
TEST_P(Panel, FollowsTheCount) {
    const PanelCase& c = GetParam();
    HeartsWorld world;
    riddenToday(world, c.start);
    world.launch(kControllerMorning);
    world.frames(1);
    if (c.change > 0) world.hearts().AddHeartTap();
    else world.hearts().subtraction_Heart();
    world.frames(1);
    EXPECT_EQ(world.panelPicture(), c.picture);
    EXPECT_EQ(world.heartText(), c.text);
}

// Counts from 0 to 4 have a picture each, and 5 or more share the last one: 9 + 1 = 10 keeps panel
// 5. A spend of 5 is not refused when there are fewer hearts: 3 - 5 gives -2, and the panel stays
// at 3.
INSTANTIATE_TEST_SUITE_P(Hearts, Panel,
                         testing::Values(PanelCase{3, +1, "hearts_pic_panel_4", " 4"},
                                         PanelCase{4, +1, "hearts_pic_panel_5", " 5"},
                                         PanelCase{9, +1, "hearts_pic_panel_5", " 10"},
                                         PanelCase{5, -5, "hearts_pic_panel_0", " 0"},
                                         PanelCase{9, -5, "hearts_pic_panel_4", " 4"},
                                         // below zero only the number changes
                                         PanelCase{3, -5, "hearts_pic_panel_3", " -2"}));

// No frame runs between the changes, so each new panel has to replace one made in the same frame.
// Three taps take 2 to 5, then a spend and a tap give 5 - 5 + 1 = 1. Objects waiting to be
// destroyed do not count as live.
TEST(Panel, SeveralChangesInOneFrameLeaveOnePanel) {
    HeartsWorld world;
    riddenToday(world, 2);
    world.launch(kControllerMorning);
    world.hearts().AddHeartTap();
    world.hearts().AddHeartTap();
    world.hearts().AddHeartTap();
    world.frames(1);
    EXPECT_EQ(world.panelPicture(), "hearts_pic_panel_5");
    world.hearts().subtraction_Heart();
    world.hearts().AddHeartTap();
    world.frames(1);
    EXPECT_EQ(world.panelPicture(), "hearts_pic_panel_1");
}

TEST(Panel, SpendingSavesAndLogs) {
    HeartsWorld world;
    riddenToday(world, 7);
    world.launch(kControllerMorning);
    world.hearts().subtraction_Heart();
    EXPECT_EQ(world.logged("ハート消費した2"), 1);
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 2);
}

// A count edited to the store's limit stays at the limit instead of wrapping
// round to a negative number.
TEST(HeartCount, ChangesStopAtTheStoresThirtyTwoBitLimits) {
    HeartsWorld world;
    riddenToday(world, INT32_MAX);
    // The stored date is a day old, so the launch itself tries to add 5 to the largest value.
    world.launch(kNextMorning);
    EXPECT_EQ(world.hearts().Heart(), INT32_MAX) << "the daily bonus";
    world.hearts().add_Heart();
    EXPECT_EQ(world.hearts().Heart(), INT32_MAX) << "a video payout";
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), INT32_MAX);

    HeartsWorld spent;
    riddenToday(spent, INT32_MIN);
    // Launched on the stored day, so no bonus lifts the count off the lower limit before the spend
    // is tried.
    spent.launch(kControllerMorning);
    spent.hearts().subtraction_Heart();
    EXPECT_EQ(spent.hearts().Heart(), INT32_MIN);
    EXPECT_TRUE(spent.events.faults.empty()) << spent.events.faults.front();
}

// --- rewarded-video payouts and their cool-down ---

TEST(CoolDown, EachPathHasItsOwnFlagForNineHundredSeconds) {
    HeartsWorld world;
    riddenToday(world, 0);
    world.launch(kControllerMorning);
    // Paid at game time 0, before any frame, so this wait ends at 900 s. The second path is paid
    // at 300 s and ends at 1200 s, which lets the checks see one flag clear while the other stays
    // up.
    world.hearts().add_Heart();
    EXPECT_EQ(world.hearts().Heart(), 5);
    EXPECT_EQ(world.hearts().Ad_Timer(), 1);
    EXPECT_EQ(world.hearts().Ad_Timer2(), 0);
    world.preferences.crash();
    EXPECT_EQ(world.preferences.getInt("SaveHeart", kControllerAbsent), 5);

    world.runUntil(300);
    world.hearts().add_Heart2();
    // 5 from the first payout, 2 from the ticks at 120 s and 240 s, and 5 from this payout make
    // 12.
    EXPECT_EQ(world.hearts().Heart(), 12) << "plus two timed hearts";
    EXPECT_EQ(world.hearts().Ad_Timer2(), 1);

    // The two times stand 0.1 s either side of the end, so the check does not hang on which frame
    // clears the flag.
    world.runUntil(899.9);
    EXPECT_EQ(world.hearts().Ad_Timer(), 1);
    world.runUntil(900.1);
    EXPECT_EQ(world.hearts().Ad_Timer(), 0);
    EXPECT_EQ(world.hearts().Ad_Timer2(), 1);
    world.runUntil(1200.1);
    EXPECT_EQ(world.hearts().Ad_Timer2(), 0);
}

// Both payouts start a wait, at 0 s and 400 s, but they share one flag. The first wait clears it
// at 900 s, although the second runs on to 1300 s; by then the flag is 0 and must stay so.
TEST(CoolDown, ASecondPayoutDoesNotExtendTheFirstWait) {
    HeartsWorld world;
    riddenToday(world, 0);
    world.launch(kControllerMorning);
    world.hearts().add_Heart();
    world.runUntil(400);
    world.hearts().add_Heart();
    EXPECT_EQ(world.hearts().Ad_Timer(), 1);
    world.runUntil(900.1);
    EXPECT_EQ(world.hearts().Ad_Timer(), 0);
    world.runUntil(1300.1);
    EXPECT_EQ(world.hearts().Ad_Timer(), 0) << "the second wait ends with nothing left to clear";
}

// --- the SP button ---

TEST(SpButton, OpensOnStartAndSevenSecondsAfterASpecial) {
    HeartsWorld world;
    world.device.setLanguage("en");
    riddenToday(world, 6);
    world.launch(kControllerMorning);
    ASSERT_EQ(world.live("SP_BTN").size(), 1u);
    EXPECT_EQ(world.live("SP_BTN")[0]->component<engine::Sprite>().picture->name, "hearts_pic_sp_btn_e");

    // What buying a special does: the SP button goes, a timer shows.
    world.engine->scene().destroy(*world.live("SP_BTN")[0]);
    world.engine->scene().createObject("SP_Time", "sp_timer");
    world.frames(1);
    // Nothing but the end of the special may bring the button back: had it returned during this
    // minute, the check at 6.9 s below would find it.
    world.runUntil(60);

    // Ends the special: the object tagged sp_timer goes, and a new SP button follows after 7 s.
    world.hearts().SP_BTN_ONOFF();
    world.frames(1);
    EXPECT_TRUE(world.live("sp_timer").empty());
    // Read one frame after the call, so the button is due at about ended + 6.983 s, between the
    // two times checked below.
    const double ended = world.engine->time();
    world.runUntil(ended + 6.9);
    EXPECT_TRUE(world.live("SP_BTN").empty());
    world.runUntil(ended + 7.05);
    EXPECT_EQ(world.live("SP_BTN").size(), 1u);
    EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
}

TEST(SpButton, EndingASpecialWithoutTimerIsHarmless) {
    HeartsWorld world;
    riddenToday(world, 6);
    world.launch(kControllerMorning);
    world.hearts().SP_BTN_ONOFF();
    world.runUntil(7.1);
    // The delayed step does not look for a button that is already there, so calling SP_BTN_ONOFF
    // while one is showing leaves two.
    EXPECT_EQ(world.live("SP_BTN").size(), 2u) << "the one from the start and the new one";
    EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
}

}  // namespace
