// The how-to pop-up that opens with every ride: turning to page 2, closing
// with the close button's sound or quietly with a tap on the page.
#include "ride/RideWorld.h"

#include "menu/howto_close_Script.h"

#include <gtest/gtest.h>

namespace {

using ride_testing::RideWorld;

// Looked up by tag afresh on each call, because turning the page replaces the object. The result
// is null once no page is left, so a caller that dereferences it needs an open page.
engine::GameObject* howto(RideWorld& r) { return r.world->scene().findWithTag("howto"); }

// Taps like a finger: down and up on the screen pixel over the object's centre.
void fingerTap(RideWorld& r, const engine::GameObject& object) {
    // World units become pixels of a 1280 x 720 screen: 72 pixels to a unit, with the origin at
    // (640, 360). An object at (5, 2) is tapped at (1000, 504). On another screen size the tap
    // would miss.
    const engine::Vec3 p = object.position();
    const float x = p.x * 72 + 640, y = p.y * 72 + 360;
    r.world->engine->pointerDown(x, y);
    r.world->engine->pointerUp();
}

struct PageCase {
    const char* language;
    const char* page2;
};

class HowtoPages : public testing::TestWithParam<PageCase> {};

TEST_P(HowtoPages, ATapOnPageOneTurnsToPageTwoOfTheSameLanguage) {
    RideWorld r(GetParam().language);
    r.frames(1);
    engine::GameObject* page1 = howto(r);
    ASSERT_NE(page1, nullptr);
    EXPECT_EQ(page1->parent(), &r.world->named("Canvas"));
    fingerTap(r, *page1);
    // Counted before the next frame runs, so the sound must come from the tap itself; the new page
    // is looked for one frame later.
    EXPECT_EQ(r.count("pop@BgController"), 1);
    r.frames(1);
    engine::GameObject* page2 = howto(r);
    ASSERT_NE(page2, nullptr);
    EXPECT_EQ(r.pictureOf(*page2), GetParam().page2);
    EXPECT_EQ(r.world->scene().findByName("howto_page1"), nullptr) << "page 1 is gone";
}

INSTANTIATE_TEST_SUITE_P(Howto, HowtoPages,
                         testing::Values(PageCase{"ja", "ride_pic_howto_2_j"}, PageCase{"en", "ride_pic_howto_2_e"}));

TEST(Howto, TheCornerButtonClosesEitherPageWithTheCloseSound) {
    for (bool onPageTwo : {false, true}) {
        // A new world for each round starts with an empty sound record, so the count of 1 belongs
        // to this page alone.
        RideWorld r;
        r.frames(1);
        if (onPageTwo) {
            fingerTap(r, *howto(r));
            r.frames(1);
        }
        fingerTap(r, *howto(r)->findChild("howto_close"));
        EXPECT_EQ(r.count("pui@BgController"), 1) << (onPageTwo ? "page 2" : "page 1");
        r.frames(1);
        EXPECT_EQ(howto(r), nullptr) << (onPageTwo ? "page 2" : "page 1");
    }
}

TEST(Howto, ATapOnPageTwoClosesItQuietly) {
    RideWorld r;
    r.frames(1);
    fingerTap(r, *howto(r));
    r.frames(1);
    // Taken after the page has turned, since that first tap plays a sound of its own.
    const auto before = r.world->events.sounds.size();
    fingerTap(r, *howto(r));
    EXPECT_EQ(r.world->events.sounds.size(), before);
    const auto& log = r.world->events.log;
    EXPECT_NE(std::find(log.begin(), log.end(), "タッチされたにゃー"), log.end());
    r.frames(1);
    EXPECT_EQ(howto(r), nullptr);
}

TEST(Howto, ClosingTwiceInOneMomentDoesNoHarm) {
    RideWorld r;
    r.frames(1);
    auto& close = howto(r)->findChild("howto_close")->component<trainride::howto_close_Script>();
    close.onClickAct();
    close.onClickAct();  // the pop-up is still there until the end of the frame
    r.frames(1);
    EXPECT_EQ(howto(r), nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.world->events.faults.empty()) << r.world->events.faults.front();
}

TEST(Howto, TheRideGoesOnUnderTheOpenPopUp) {
    RideWorld r;
    r.frames(1);
    r.placeHandle(0.5f);
    r.frames(10);
    EXPECT_NE(howto(r), nullptr);
    // A handle at 0.5 is in the first power zone: 10 frames of 0.005 each make 0.05.
    EXPECT_NEAR(r.ride().speed_densha, 0.05f, 1e-6);
}

}  // namespace
