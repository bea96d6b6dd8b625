// The simulated ads service: what each setting makes a load and a show do,
// and that its events reach the game only through the main thread's queue.
#include "platform/SimulatedAds.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// One ad unit with its service, queue and trace. The queue and the trace come before the ads built
// on them, and seen collects the ad's callbacks as words, in the order they arrive.
struct AdsRun {
    engine::MainThreadQueue queue;
    testing_support::RecordingEvents trace;
    engine::SimulatedAds ads{queue, trace};
    std::vector<std::string> seen;
    std::shared_ptr<engine::RewardedAd> video;

    // The settings are in place before the ad is made. The callbacks are given by position and
    // hold this, so the object must stay where it was built.
    explicit AdsRun(engine::SimulatedAdsSettings settings) {
        ads.settings() = settings;
        video = ads.createRewarded("unit");
        video->subscribe({[this] { seen.push_back("loaded"); },
                          [this](const std::string&) { seen.push_back("failed_to_load"); },
                          [this] { seen.push_back("opening"); },
                          [this](const std::string&) { seen.push_back("failed_to_show"); },
                          [this] { seen.push_back("earned_reward"); }, [this] { seen.push_back("closed"); }});
    }
    // Drains the queue after each step of 0.1, so events arrive as time passes. A pass of 0.2
    // makes two steps; rounding in the sum makes a pass of 1 take eleven.
    void pass(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            ads.advance(0.1);
            queue.drain([](std::function<void()>& work) { work(); });
        }
    }
    void loadAndShow() {
        video->load({{{"npa", "1"}}});
        pass(1);
        // Show is called whether or not the load succeeded, which is how the noFill case also gets
        // failed_to_show.
        video->show();
        pass(10);
    }
};

struct Case {
    const char* name;
    engine::SimulatedAdsSettings settings;
    std::vector<std::string> events;
};

class Settings : public testing::TestWithParam<Case> {};

TEST_P(Settings, DecideWhatALoadAndAShowDo) {
    AdsRun run(GetParam().settings);
    run.loadAndShow();
    EXPECT_EQ(run.seen, GetParam().events);
}

// Settings not named here, such as autoplay, keep their defaults.
engine::SimulatedAdsSettings with(bool fill, bool reward, bool show) {
    engine::SimulatedAdsSettings s;
    s.fill = fill;
    s.reward = reward;
    s.show = show;
    return s;
}

// The last argument names each test after its case, so the names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SimulatedAds, Settings,
    testing::Values(Case{"watched", with(true, true, true), {"loaded", "opening", "earned_reward", "closed"}},
                    Case{"closedEarly", with(true, false, true), {"loaded", "opening", "closed"}},
                    Case{"noFill", with(false, true, true), {"failed_to_load", "failed_to_show"}},
                    Case{"cannotShow", with(true, true, false), {"loaded", "failed_to_show"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SimulatedAds, EventsWaitForTheMainThreadAndSkipAGoneAd) {
    AdsRun run(with(true, true, true));
    run.video->load({});
    // Time moves on without a drain, so the load's event is left waiting in the queue.
    run.ads.advance(1);
    EXPECT_TRUE(run.seen.empty()) << "nothing before the queue is drained";
    run.video.reset();
    run.queue.drain([](std::function<void()>& work) { work(); });
    EXPECT_TRUE(run.seen.empty()) << "the ad is gone, so is its event";
    ASSERT_FALSE(run.trace.ads.empty());
    // The load is in the trace although its event never reached the subscriber.
    EXPECT_EQ(run.trace.ads[0].op, "rewarded_load");
}

TEST(SimulatedAds, InteractiveVideoRewardsOnlyWhenTheCountdownRunsOut) {
    for (bool waitForIt : {false, true}) {
        engine::SimulatedAdsSettings s = with(true, true, true);
        // Without autoplay the video stays up until closeVideo is called.
        s.autoplay = false;
        AdsRun run(s);
        run.video->load({});
        run.pass(1);
        run.video->show();
        // Two seconds end before the countdown does and six after it; in both cases the video must
        // still be open.
        run.pass(waitForIt ? 6 : 2);
        ASSERT_TRUE(run.ads.video().has_value());
        run.ads.closeVideo();
        // The events of closing also go through the queue, so they are seen only after this pass.
        run.pass(0.2);
        std::vector<std::string> expected = {"loaded", "opening"};
        if (waitForIt) expected.push_back("earned_reward");
        expected.push_back("closed");
        EXPECT_EQ(run.seen, expected) << (waitForIt ? "watched" : "closed early");
        EXPECT_FALSE(run.ads.video().has_value());
    }
}

}  // namespace
