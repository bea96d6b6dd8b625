// A quick finger: a pop-up opens and one of its controls is tapped before the
// next frame, when the control's start step has not had a frame to run in.
// Each control takes its references (the review manager, the ride
// controller, its own animator and sound, the canvas) in its start step; the
// tap must find them taken and act as it would a frame later.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::TestWorld;

struct Touch {
    enum Kind { Tap, Press, Frame } kind;
    const char* control = "";
};

Touch tap(const char* control) { return {Touch::Tap, control}; }
Touch press(const char* control) { return {Touch::Press, control}; }
const Touch kFrame{Touch::Frame};

// What the last touch shows when it acts: a debug line, a sound
// ("clip@object"), a link opened, or a live object with a tag.
struct Shows {
    enum Kind { Log, Sound, Link, Tag } kind;
    const char* what;
};

struct FreshTap {
    const char* label;
    const char* scene;
    std::vector<Touch> touches;
    Shows shows;
};

void PrintTo(const FreshTap& c, std::ostream* os) { *os << c.label; }

class FreshControlTap : public testing::TestWithParam<FreshTap> {};

TEST_P(FreshControlTap, ActsWithItsReferencesTaken) {
    const FreshTap& c = GetParam();
    auto w = TestWorld::game();
    ASSERT_TRUE(w->problems.empty()) << w->problems[0].text();
    w->device.setPlatform(engine::PlatformKind::Android);
    w->device.setLanguage("ja");
    w->preferences.setInt("kidou", 2);
    w->engine->boot(c.scene);
    w->frames(2);
    for (const Touch& t : c.touches) {
        if (t.kind == Touch::Frame) w->frames(1);
        else if (t.kind == Touch::Tap) ASSERT_TRUE(w->engine->tap(w->named(t.control))) << t.control;
        else ASSERT_TRUE(w->engine->press(w->named(t.control))) << t.control;
    }
    EXPECT_TRUE(w->events.faults.empty()) << w->events.faults.front();
    auto has = [](const std::vector<std::string>& seen, const std::string& what) {
        return std::find(seen.begin(), seen.end(), what) != seen.end();
    };
    switch (c.shows.kind) {
    case Shows::Log: EXPECT_TRUE(has(w->events.log, c.shows.what)) << c.shows.what; break;
    case Shows::Sound: EXPECT_TRUE(has(w->events.sounds, c.shows.what)) << c.shows.what; break;
    case Shows::Link: EXPECT_TRUE(has(w->links.opened, c.shows.what)) << c.shows.what; break;
    case Shows::Tag: {
        const engine::GameObject* shown = w->scene().findWithTag(c.shows.what);
        EXPECT_TRUE(shown && !shown->destroyPending()) << c.shows.what;
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game, FreshControlTap,
    testing::Values(
        FreshTap{"TitleRateButton", "TitleScene", {tap("ReviewRateButton"), tap("RATE_btn")},
                 {Shows::Link, "market://details?id=com.example.trainride"}},
        FreshTap{"MenuHowtoButton", "MainScene", {tap("SET_menu_open"), tap("howto_btn")},
                 {Shows::Sound, "pop@howto_btn"}},
        FreshTap{"MenuAppsLink", "MainScene", {tap("SET_menu_open"), tap("apps_link")},
                 {Shows::Sound, "pop@apps_link"}},
        FreshTap{"ParentalGate", "MainScene", {tap("SET_menu_open"), kFrame, tap("apps_link"), press("oyagate_btn")},
                 {Shows::Sound, "po@oyagate_btn"}},
        FreshTap{"ReviewClose", "MainScene", {tap("SET_menu_open"), kFrame, tap("rate_btn"), tap("review_close")},
                 {Shows::Log, "とじる"}},
        FreshTap{"ReviewAlreadyDone", "MainScene",
                 {tap("SET_menu_open"), kFrame, tap("rate_btn"), tap("review_reviewed")},
                 {Shows::Log, "Review_shitaしたになるのか"}},
        FreshTap{"ReviewThreeStars", "MainScene", {tap("SET_menu_open"), kFrame, tap("rate_btn"), tap("hoshi_03")},
                 {Shows::Tag, "hoshi_3"}},
        // The ride opens the first how-to page by itself; closed, the menu
        // opens a fresh one.
        FreshTap{"HowtoFirstPage", "MainScene",
                 {tap("howto_close"), kFrame, tap("SET_menu_open"), kFrame, tap("howto_btn"), tap("howto_page1")},
                 {Shows::Sound, "pop@BgController"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
