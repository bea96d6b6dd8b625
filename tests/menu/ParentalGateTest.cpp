// The parental gate in front of the maker's-apps link: the link opens only
// when the hold button is held through the whole countdown; letting go, a
// second finger or the back button open nothing.
#include "menu/MenuWorld.h"

#include "menu/MofuraApplink_BtnScript.h"
#include "menu/OyanogateScript.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

namespace {

using menu_testing::MenuWorld;
using trainride::OyanogateScript;

// The page expected both after a full hold and, with the gate switched off, straight from the
// button.
constexpr const char* kMakerTop = "https://www.example.com/";

// Use this while the gate is still up: the hold button is removed when the countdown completes,
// and its script goes with it.
OyanogateScript& gate(MenuWorld& m) { return m.holdButton().component<OyanogateScript>(); }

struct HoldCase {
    const char* what;
    int framesHeld;  // frame steps between press and release; -1: never released
    double dt;
    bool opens;
    int ticks;               // tick sounds in all
    const char* digitAfter;  // the countdown picture on show afterwards, or "" for none
    const char* buttonAfter; // the hold-button picture afterwards, or "" for none
};

// Each row is one press of a given length, followed by the sounds, pictures and objects it should
// leave behind.
class GateHold : public testing::TestWithParam<HoldCase> {};

// Presses, steps, releases where the row says so, then steps one more frame so that pictures and
// removals settle before the checks. The 30 fps row runs the same 240 steps in 8 seconds instead
// of 4 and expects the same result, so the countdown goes by frames and not by seconds.
TEST_P(GateHold, OpensTheMakersPageOnlyWhenHeldThroughTheCountdown) {
    const HoldCase& c = GetParam();
    MenuWorld m;
    m.openGate();
    ASSERT_NE(m.find("mofura_gate"), nullptr);
    m.engine().press(m.holdButton());
    m.frames(c.framesHeld < 0 ? 240 : c.framesHeld, c.dt);
    // A row with -1 skips the release because its hold button is already gone by then, and looking
    // it up would fail.
    if (c.framesHeld >= 0) m.engine().release(m.holdButton());
    m.frames(1, c.dt);

    EXPECT_EQ(m.links(), c.opens ? std::vector<std::string>{kMakerTop} : std::vector<std::string>{});
    EXPECT_EQ(m.count("po@oyagate_btn"), c.ticks);
    engine::GameObject* digit = m.find("countdown");
    EXPECT_EQ(digit ? m.pictureOf(*digit) : "", c.digitAfter);
    engine::GameObject* held = m.find("oyagate");
    EXPECT_EQ(held ? m.pictureOf(*held) : "", c.buttonAfter);
    EXPECT_NE(m.find("mofura_gate"), nullptr) << "the panel stays until the back button";
    // Comparing with c.opens checks both directions: the button must be gone after a full hold and
    // must still be there after a short one.
    EXPECT_EQ(m.world->scene().findByName("oyagate_btn") == nullptr, c.opens) << "the gate goes when it opens";
    EXPECT_TRUE(m.world->events.faults.empty()) << m.world->events.faults.front();
}

// Ticks fall at the press and at frames 80 and 160. A release at 79 has therefore heard one, and a
// release at 239 has heard three yet is one frame short of opening. The full hold adds no fourth
// tick.
INSTANTIATE_TEST_SUITE_P(
    Gate, GateHold,
    testing::Values(
        HoldCase{"held_through", -1, 1.0 / 60, true, 3, "menu_pic_gate_idle", ""},
        HoldCase{"held_through_at_30fps", -1, 1.0 / 30, true, 3, "menu_pic_gate_idle", ""},
        HoldCase{"let_go_at_239", 239, 1.0 / 60, false, 3, "", "menu_pic_gate_hold_up"},
        HoldCase{"let_go_at_79", 79, 1.0 / 60, false, 1, "", "menu_pic_gate_hold_up"},
        // Down and up between the same two frames: the count never started,
        // so no released picture comes back (the button's own picture shows).
        HoldCase{"a_stray_tap", 0, 1.0 / 60, false, 1, "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Follows one hold at its boundaries. Frame 1 shows 3, frame 80 (1 + 79) shows 2, frame 160 shows
// 1, and frame 240 opens the link. The log runs from countdown4 down to countdown0, two lines more
// than there are digits.
TEST(Gate, CountsDigitsThreeTwoOneInFrameSteps) {
    MenuWorld m;
    m.openGate();
    EXPECT_EQ(m.pictureOf(*m.find("countdown")), "menu_pic_gate_idle");
    EXPECT_EQ(m.pictureOf(*m.find("oyagate")), "menu_pic_gate_hold_up");
    m.engine().press(m.holdButton());
    m.frames(1);
    EXPECT_EQ(m.pictureOf(*m.find("oyagate")), "menu_pic_gate_hold_down");
    EXPECT_EQ(gate(m).countdown, 3);
    EXPECT_EQ(m.pictureOf(*m.find("countdown")), "menu_pic_gate_digit_3");
    m.frames(79);
    EXPECT_EQ(gate(m).countdown, 2);
    EXPECT_EQ(m.pictureOf(*m.find("countdown")), "menu_pic_gate_digit_2");
    m.frames(80);
    EXPECT_EQ(gate(m).countdown, 1);
    EXPECT_EQ(m.pictureOf(*m.find("countdown")), "menu_pic_gate_digit_1");
    EXPECT_TRUE(m.links().empty());
    m.frames(80);
    EXPECT_EQ(m.links().size(), 1u);
    for (const char* line : {"countdown4", "countdown3", "countdown2", "countdown1", "countdown0"})
        EXPECT_TRUE(m.logged(line)) << line;
}

// The second hold is checked at 239 frames (1 + 238) and again at 240. Had the first 200 frames
// been kept, the link would have opened after 40 more.
TEST(Gate, ALetGoStartsTheCountAgainFromThree) {
    MenuWorld m;
    m.openGate();
    m.engine().press(m.holdButton());
    m.frames(200);
    m.engine().release(m.holdButton());
    m.frames(1);
    m.engine().press(m.holdButton());
    m.frames(1);
    EXPECT_EQ(m.pictureOf(*m.find("countdown")), "menu_pic_gate_digit_3");
    m.frames(238);
    EXPECT_TRUE(m.links().empty()) << "the first hold counts for nothing";
    m.frames(1);
    EXPECT_EQ(m.links().size(), 1u);
}

// A second finger cannot help the count along: a second press on the button
// starts it again, and a second finger elsewhere lets go of the button.
TEST(Gate, ASecondFingerStartsTheCountAgain) {
    // The button is pressed again without a release in between. After 200 + 100 frames the total
    // is past 240 but the link is still closed; it opens 240 frames after the second press (100 +
    // 140).
    MenuWorld m;
    m.openGate();
    m.engine().press(m.holdButton());
    m.frames(200);
    m.engine().press(m.holdButton());
    m.frames(100);
    EXPECT_TRUE(m.links().empty());
    m.frames(140);
    EXPECT_EQ(m.links().size(), 1u);
}

// Uses real pointer positions instead of press(), so the engine has to work out for itself which
// object is hit and which one is let go.
TEST(Gate, ASecondPointerDownElsewhereLetsGoOfTheHoldButton) {
    MenuWorld m;
    m.openGate();
    const engine::Vec3 p = m.holdButton().position();
    // Turns world units into screen pixels: 72 pixels a unit, with the world origin at (640, 360).
    // A button at x = 2 would be touched at pixel 784.
    m.engine().pointerDown(p.x * 72 + 640, p.y * 72 + 360);
    m.frames(200);
    EXPECT_TRUE(gate(m).buttonDownFlag);
    m.engine().pointerDown(40, 40);  // another finger, far from the button
    EXPECT_FALSE(gate(m).buttonDownFlag);
    // Longer than a full countdown, so a count that was still running would have opened the link
    // by now.
    m.frames(300);
    m.engine().pointerUp();
    m.frames(1);
    EXPECT_TRUE(m.links().empty());
}

// The finger is still down when the gate opens and its button disappears. Lifting it afterwards
// and running ten more frames must not open the page a second time.
TEST(Gate, AFingerHeldOnTheButtonOpensTheLinkOnce) {
    MenuWorld m;
    m.openGate();
    const engine::Vec3 p = m.holdButton().position();
    m.engine().pointerDown(p.x * 72 + 640, p.y * 72 + 360);
    m.frames(240);
    m.engine().pointerUp();
    m.frames(10);
    EXPECT_EQ(m.links(), std::vector<std::string>{kMakerTop});
}

struct BackCase {
    const char* what;
    int framesHeld;  // before the back button; -1: not pressed at all
};

class GateBack : public testing::TestWithParam<BackCase> {};

// Covers the back button before a hold, after a broken-off hold, and after the gate has already
// opened its link.
TEST_P(GateBack, TheBackButtonClosesThePanelAndOpensNothing) {
    MenuWorld m;
    m.openGate();
    if (GetParam().framesHeld >= 0) {
        m.engine().press(m.holdButton());
        m.frames(GetParam().framesHeld);
        // The search may find nothing: after 240 frames the hold button has gone, and there is
        // nothing left to release.
        if (engine::GameObject* held = m.world->scene().findByName("oyagate_btn")) m.engine().release(*held);
    }
    // One for the row that held to the end, zero for the others. The later check compares with
    // this count, so it catches a new opening in each case.
    const int opened = int(m.links().size());
    m.engine().tap(m.named("mofura_back"));
    EXPECT_EQ(m.count("pui@BgController"), 1) << "the ride's close sound";
    m.frames(1);
    EXPECT_EQ(m.find("mofura_gate"), nullptr);
    EXPECT_EQ(m.find("countdown"), nullptr);
    EXPECT_EQ(m.find("oyagate"), nullptr);
    // 300 frames exceed the 240 of a full countdown, so a count left running behind the closed
    // panel would show.
    m.frames(300);
    EXPECT_EQ(int(m.links().size()), opened) << "nothing opens after the back button";
    EXPECT_NE(m.find("Set_menu"), nullptr) << "the menu it was opened from is still there";
}

INSTANTIATE_TEST_SUITE_P(Gate, GateBack,
                         testing::Values(BackCase{"untouched", -1}, BackCase{"after_a_short_hold", 100},
                                         BackCase{"after_it_opened", 240}),
                         [](const auto& info) { return std::string(info.param.what); });

// Panels are counted over the scene's objects, because a search by tag returns a single object and
// would hide a duplicate.
TEST(Gate, ASecondTapOnTheAppsButtonOpensNoSecondPanel) {
    MenuWorld m;
    m.openGate();
    m.tapInMenu("apps_link");
    m.frames(1);
    int panels = 0;
    for (const auto& o : m.world->scene().objects()) panels += o->tag() == "mofura_gate";
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(m.count("pop@apps_link"), 2) << "each tap still sounds";
}

TEST(Gate, WithoutTheGateTheAppsButtonOpensTheMakersPageAtOnce) {
    MenuWorld m;
    m.openMenu();
    // The flag is set on the button of the open menu, so the menu has to be opened first. The link
    // is then checked before another frame runs, which shows that it opens within the tap itself.
    m.find("Set_menu")->findChild("apps_link")->component<trainride::MofuraApplink_BtnScript>().oyanogate_on = false;
    m.tapInMenu("apps_link");
    EXPECT_EQ(m.links(), std::vector<std::string>{kMakerTop});
    EXPECT_EQ(m.count("pop@apps_link"), 1);
    EXPECT_TRUE(m.logged("親のゲート無し"));
    m.frames(1);
    EXPECT_EQ(m.find("mofura_gate"), nullptr);
}

}  // namespace
