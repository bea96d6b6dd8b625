// The title menu's review controls, in the game's own title scene: the rate
// control shows one rate button with the open sound, the rate button leads
// to the store page, and the already-reviewed control ends the schedule.
#include "review/StoreReviewManager_title.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::TestWorld;

// Boots the game's title scene, taps its review controls by name, and checks the rate button, the
// sounds, the links and the store. This helper counts the tagged objects that will stay: one
// waiting to be destroyed is still listed in the scene and would otherwise be counted beside its
// replacement.
int liveWithTag(engine::Scene& scene, std::string_view tag) {
    return int(std::count_if(scene.objects().begin(), scene.objects().end(),
                             [&](const auto& o) { return o->tag() == tag && !o->destroyPending(); }));
}

TEST(TitleReview, RateControlShowsOneRateButtonThatLeadsToTheStorePage) {
    auto w = TestWorld::game();
    ASSERT_TRUE(w->problems.empty()) << w->problems[0].text();
    w->device.setLanguage("ja");
    w->engine->boot("TitleScene");
    w->frames(1);
    w->engine->tap(w->named("ReviewRateButton"));
    // The second tap plays the sound again but must not leave a second button, hence two sounds
    // and one button below.
    w->engine->tap(w->named("ReviewRateButton"));
    w->frames(1);
    EXPECT_EQ(liveWithTag(w->scene(), "RATE_btn"), 1);
    EXPECT_EQ(std::count(w->events.sounds.begin(), w->events.sounds.end(), "pop@Localization"), 2);
    w->engine->tap(*w->scene().findWithTag("RATE_btn"));
    w->frames(1);
    EXPECT_EQ(liveWithTag(w->scene(), "RATE_btn"), 0);
    EXPECT_EQ(w->links.opened, std::vector<std::string>{"market://details?id=com.example.trainride"});
    // -1 is the default for a key that is not there, so this shows that the flag was not written.
    EXPECT_EQ(w->preferences.getInt("review", -1), -1) << "a store visit records nothing";
    EXPECT_TRUE(w->events.faults.empty()) << w->events.faults[0];
}

TEST(TitleReview, AlreadyReviewedControlSavesTheReviewAtOnce) {
    auto w = TestWorld::game();
    w->engine->boot("TitleScene");
    w->frames(1);
    // Counted from here because the start of the scene may save too.
    const int savesBefore = w->events.saves;
    w->engine->tap(w->named("ReviewDoneButton"));
    // No frame is run after the tap, so the write and its one save must happen within the tap
    // itself.
    EXPECT_EQ(w->preferences.getInt("review", 0), 1);
    EXPECT_EQ(w->events.saves, savesBefore + 1);
    EXPECT_EQ(w->named("StoreReviewManager").component<trainride::StoreReviewManager_title>().review_shita, 1);
}

TEST(TitleReview, WithoutSoundsOnTheLanguageObjectTheRateButtonStillComesSilently) {
    auto w = TestWorld::game();
    w->engine->boot("TitleScene");
    w->frames(1);
    auto& title = w->named("StoreReviewManager").component<trainride::StoreReviewManager_title>();
    // Cleared after the scene has started, so that its start steps can't fill it in again.
    title.SE_script.reset();
    title.review_on();
    w->frames(1);
    EXPECT_EQ(liveWithTag(w->scene(), "RATE_btn"), 1);
    EXPECT_TRUE(w->events.sounds.empty());
    EXPECT_TRUE(w->events.faults.empty()) << w->events.faults[0];
}

}  // namespace
