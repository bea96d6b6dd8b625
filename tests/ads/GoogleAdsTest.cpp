// The ads manager in its ride scene: what it asks the ads service for, with
// which consent value, and what a rewarded video pays on which path.
#include "hearts/HeartsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hearts_testing::codeOf;
using hearts_testing::HeartsWorld;
using hearts_testing::SceneValues;
using testing_support::RecordingEvents;

// The same day that ride() stores in today_save; the two must change together, or the login pop-up
// comes back into the tests.
constexpr engine::CivilDateTime kMorning{2025, 3, 10, 9, 0, 0};
constexpr const char* kBannerUnit = "ca-app-pub-0000000000000000/0000000001";
constexpr const char* kRewardedUnit = "ca-app-pub-0000000000000000/0000000002";

// Picks the recorded ad events of one kind, in the order they happened. The result is a copy, so a
// list taken earlier does not grow when the world runs on; ask again after each step.
std::vector<RecordingEvents::Ad> adsWith(const HeartsWorld& world, const std::string& op) {
    std::vector<RecordingEvents::Ad> found;
    std::copy_if(world.events.ads.begin(), world.events.ads.end(), std::back_inserter(found),
                 [&](const auto& ad) { return ad.op == op; });
    return found;
}
// Counts what was sent to the service, banner and video loads together; shows and hides are left
// out.
int requests(const HeartsWorld& world) {
    return int(adsWith(world, "banner_load").size() + adsWith(world, "rewarded_load").size());
}

// A ride on a day already rewarded, so that no login pop-up is in the way.
std::unique_ptr<HeartsWorld> ride(SceneValues values = {}, const std::string& language = "ja") {
    // Everything up to the launch has to be set before it, because the scene reads the language
    // and the stored values as it starts. The stored heart count of 1 is the base of the sums
    // below: one payout of five makes 6.
    auto world = std::make_unique<HeartsWorld>(std::move(values));
    world->device.setLanguage(language);
    world->preferences.setInt("kidou", 2);
    world->preferences.setInt("SaveHeart", 1);
    world->preferences.setText("today_save", codeOf(2025, 3, 10));
    world->launch(kMorning);
    // Pop-ups opened at the start, such as the one of the test mode, would spoil the later pop-up
    // counts. The frame after it lets the destruction take effect.
    for (auto* popup : world->live("popup")) world->engine->scene().destroy(*popup);
    world->frames(1);
    return world;
}

// What a watch-video button does (the buttons themselves live in the pop-ups).
void askForVideo(HeartsWorld& world, int path) {
    // The path has to be named before the video is asked for, since the payout later reads it from
    // ad_btn.
    world.adsManager().Ad_btn(path);
    world.adsManager().ShowMV();
}

// The form is the lower-case prefix, 16 digits, a slash and 10 digits, with nothing before or
// after. Each bad case breaks one of these rules: a digit too few or too many on either side,
// another separator, a letter among the digits, capitals, a space at either end, and a last
// character that is not an ASCII digit.
TEST(AdUnit, HasThePublishedForm) {
    struct Case {
        std::string unit;
        bool valid;
    };
    const Case cases[] = {
        {"ca-app-pub-3940256099942544/6300978111", true},
        {"ca-app-pub-0000000000000000/0000000001", true},
        {"", false},
        {"ca-app-pub-394025609994254/6300978111", false},    // 15 digits
        {"ca-app-pub-39402560999425444/6300978111", false},  // 17 digits
        {"ca-app-pub-3940256099942544/630097811", false},
        {"ca-app-pub-3940256099942544/63009781111", false},
        {"ca-app-pub-3940256099942544~6300978111", false},
        {"ca-app-pub-3940256099942544/630097811x", false},
        {"ca-app-pub-394025609994254a/6300978111", false},
        {"CA-APP-PUB-3940256099942544/6300978111", false},
        {" ca-app-pub-3940256099942544/6300978111", false},
        {"ca-app-pub-3940256099942544/6300978111 ", false},
        {"ca-app-pub-3940256099942544/63009781\xef\xbc\x91", false},
    };
    for (const Case& c : cases) EXPECT_EQ(trainride::isAdUnitId(c.unit), c.valid) << '"' << c.unit << '"';
}

// --- start ---

TEST(AdsStart, RequestsTheBannerAndAVideoWithTheConsentValue) {
    // The stored number must reach both requests as text exactly as it is, the negative one
    // included.
    for (int stored : {0, 1, -1}) {
        SCOPED_TRACE(stored);
        HeartsWorld world;
        world.preferences.setInt("npa", stored);
        world.launch(kMorning);
        EXPECT_EQ(world.adsManager().npaValue, stored);
        EXPECT_EQ(world.logged("npaよみこんだ" + std::to_string(stored)), 1);

        ASSERT_FALSE(world.events.ads.empty());
        // The service has to be initialised before the first load goes out.
        EXPECT_EQ(world.events.ads[0].op, "init");
        const auto banners = adsWith(world, "banner_load");
        const auto videos = adsWith(world, "rewarded_load");
        ASSERT_EQ(banners.size(), 1u);
        ASSERT_EQ(videos.size(), 1u);
        EXPECT_EQ(banners[0].unit, kBannerUnit);
        EXPECT_EQ(videos[0].unit, kRewardedUnit);
        const engine::AdExtras expected{{"npa", std::to_string(stored)}};
        EXPECT_EQ(banners[0].extras, expected);
        EXPECT_EQ(videos[0].extras, expected);
        // The launch has only sent the load; the flag turns true later, when the service answers.
        EXPECT_FALSE(world.adsManager().MV_flg);
    }
}

TEST(AdsStart, AbsentConsentIsSentAsZero) {
    HeartsWorld world;
    world.launch(kMorning);
    for (const auto& ad : world.events.ads) {
        if (ad.op == "banner_load" || ad.op == "rewarded_load") {
            EXPECT_EQ(ad.extras, (engine::AdExtras{{"npa", "0"}})) << ad.op;
        }
    }
    // Without this count the loop above would also pass if no request had been sent at all.
    EXPECT_EQ(requests(world), 2);
}

// One combination of the two scene switches and what must follow from it. The field banners is the
// expected number of banner loads, 0 or 1.
struct ModeCase {
    const char* what;
    bool testOn;
    bool bannerOff;
    int banners;
    bool testPopUp;
    const char* rewardedUnit;
};

// GoogleTest finds this overload by its name and prints the case with it when a test fails.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.what; }

class AdsMode : public testing::TestWithParam<ModeCase> {};

TEST_P(AdsMode, ChoosesUnitsBannerAndTestPopUp) {
    const ModeCase& c = GetParam();
    SceneValues values;
    // The switches are values of the scene document, so they are changed before the world is built
    // from it.
    values.adsManager()["ad_test_on"] = c.testOn;
    values.adsManager()["ad_banner_off"] = c.bannerOff;
    HeartsWorld world(values);
    world.preferences.setInt("kidou", 2);
    world.preferences.setText("today_save", codeOf(2025, 3, 10));  // no login pop-up
    world.launch(kMorning);

    const auto banners = adsWith(world, "banner_load");
    ASSERT_EQ(int(banners.size()), c.banners);
    // With the banner off the list is empty and has no first element to look at.
    if (c.banners) {
        EXPECT_EQ(banners[0].unit, c.testOn ? trainride::kTestBannerUnit : kBannerUnit);
    }
    EXPECT_EQ(adsWith(world, "rewarded_load").at(0).unit, c.rewardedUnit);
    EXPECT_EQ(world.liveNames("popup").size(), c.testPopUp ? 1u : 0u);
    EXPECT_EQ(world.logged("********************* 広告テストモード"), c.testPopUp ? 1 : 0);
    EXPECT_EQ(world.logged("********************* 注意　広告バナー非表示"), c.bannerOff ? 1 : 0);
}

// The test pop-up and its log line need both the test units and a banner: in the last case the
// test video unit is still used, but only the line about the hidden banner is logged.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsMode,
    testing::Values(ModeCase{"production", false, false, 1, false, kRewardedUnit},
                    ModeCase{"test units", true, false, 1, true, trainride::kTestRewardedUnit.data()},
                    ModeCase{"no banner", false, true, 0, false, kRewardedUnit},
                    ModeCase{"test units, no banner", true, true, 0, false, trainride::kTestRewardedUnit.data()}));

// A unit that is not of the published form is never sent; the log says which
// setting is wrong and the ride goes on.
TEST(AdsStart, MalformedUnitsAreReportedAndNotSent) {
    struct Case {
        const char* field;
        const char* other;
    };
    // Each pass spoils one unit and leaves the other good, so exactly one request remains and it
    // must be the other kind.
    for (const Case c : {Case{"bannerUnitId", "rewarded_load"}, Case{"rewardedUnitId", "banner_load"}}) {
        SCOPED_TRACE(c.field);
        SceneValues values;
        values.adsManager()[c.field] = "ca-app-pub-1234/56";
        auto world = ride(values);
        const std::string line = std::string("広告ユニットIDの形が正しくないのでリクエストしない: ") + c.field;
        EXPECT_EQ(world->logged(line), 1);
        EXPECT_EQ(requests(*world), 1);
        EXPECT_EQ(adsWith(*world, c.other).size(), 1u);
        EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
    }
}

TEST(AdsStart, AMalformedVideoUnitIsTriedAndReportedAtEachAsk) {
    SceneValues values;
    values.adsManager()["rewardedUnitId"] = "";
    auto world = ride(values);
    askForVideo(*world, 1);
    askForVideo(*world, 1);
    // One line from the load at the start and one from each of the two asks: 1 + 2 = 3.
    EXPECT_EQ(world->logged("広告ユニットIDの形が正しくないのでリクエストしない: rewardedUnitId"), 3);
    EXPECT_TRUE(adsWith(*world, "rewarded_load").empty());
    EXPECT_TRUE(world->events.faults.empty()) << world->events.faults.front();
}

// --- the rewarded video ---

struct PayoutCase {
    int path;
    const char* language;
    const char* picture;
    int coolDown;   // 1: the heart button's flag, 2: the special path's
};

void PrintTo(const PayoutCase& c, std::ostream* os) { *os << "path " << c.path << " " << c.language; }

class Payout : public testing::TestWithParam<PayoutCase> {};

// Follows a whole payout: the video loads within the first second, is shown on the ask and ends
// within six seconds more. The count goes from 1 to 1 + 5 = 6, only the cool-down flag of the
// asking path is raised, and the path and the reward flag are cleared for the next ask.
TEST_P(Payout, WatchedToTheEndPaysFiveOnceOnThePathThatAsked) {
    const PayoutCase& c = GetParam();
    auto world = ride({}, c.language);
    world->runUntil(1);
    ASSERT_TRUE(world->adsManager().MV_flg) << "loaded";
    askForVideo(*world, c.path);
    EXPECT_EQ(adsWith(*world, "rewarded_show").size(), 1u);
    world->runUntil(world->engine->time() + 6);

    EXPECT_EQ(world->hearts().Heart(), 6);
    EXPECT_EQ(world->hearts().Ad_Timer(), c.coolDown == 1 ? 1 : 0);
    EXPECT_EQ(world->hearts().Ad_Timer2(), c.coolDown == 2 ? 1 : 0);
    ASSERT_EQ(world->live("popup").size(), 1u);
    EXPECT_EQ(world->live("popup")[0]->component<engine::Sprite>().picture->name, c.picture);
    EXPECT_EQ(world->adsManager().ad_btn, 0);
    EXPECT_FALSE(world->adsManager().reward_flg);
    // The first load is the one of the launch, the second follows the payout without a new ask.
    EXPECT_EQ(adsWith(*world, "rewarded_load").size(), 2u) << "the next video loads at once";
    // The crash comes before the stored count is read, so the check holds only if the payout
    // itself saved the hearts.
    world->preferences.crash();
    EXPECT_EQ(world->preferences.getInt("SaveHeart", 0), 6);

    world->runUntil(world->engine->time() + 30);
    EXPECT_EQ(world->hearts().Heart(), 6) << "paid once";
    // The payout came within the first seven seconds or so, which puts the end of its 900 seconds
    // before 910. The sum is 0 only when neither flag is left.
    world->runUntil(910);
    EXPECT_EQ(world->hearts().Ad_Timer() + world->hearts().Ad_Timer2(), 0) << "the cool-down lasts 900 s";
}

INSTANTIATE_TEST_SUITE_P(Ads, Payout,
                         testing::Values(PayoutCase{1, "ja", "ads_pic_get_j", 1},
                                         PayoutCase{2, "en", "ads_pic_get_e", 2}));

// The world has run a single frame, so the first load has not been answered. The ask must neither
// show a video nor send a second load, and it is not remembered: by 20 seconds, long after the
// video has loaded, nothing has been paid.
TEST(Rewarded, AnAskBeforeTheFirstVideoLoadedDoesNothing) {
    auto world = ride();
    askForVideo(*world, 1);
    EXPECT_TRUE(adsWith(*world, "rewarded_show").empty());
    EXPECT_EQ(adsWith(*world, "rewarded_load").size(), 1u) << "a load is under way";
    world->runUntil(20);
    EXPECT_EQ(world->hearts().Heart(), 1);
}

// After an early close no video is left, so it takes two more asks to be paid. The first raises
// the loads from 1 to 2 and leaves the shows at 1; the second, once that load is done, raises the
// shows to 2 and the hearts from 1 to 6.
TEST(Rewarded, ClosedEarlyPaysNothingAndTheNextAsksLoadAndShow) {
    auto world = ride();
    world->ads.settings().reward = false;
    world->runUntil(1);
    askForVideo(*world, 1);
    world->runUntil(5);
    EXPECT_EQ(adsWith(*world, "closed").size(), 1u);
    EXPECT_EQ(world->hearts().Heart(), 1);
    EXPECT_TRUE(world->live("popup").empty());
    EXPECT_EQ(world->adsManager().ad_btn, 1) << "only a payout clears the path";

    world->ads.settings().reward = true;
    askForVideo(*world, 1);
    EXPECT_EQ(adsWith(*world, "rewarded_load").size(), 2u);
    EXPECT_EQ(adsWith(*world, "rewarded_show").size(), 1u);
    world->runUntil(6);
    askForVideo(*world, 1);
    EXPECT_EQ(adsWith(*world, "rewarded_show").size(), 2u);
    world->runUntil(12);
    EXPECT_EQ(world->hearts().Heart(), 6);
}

// The world is built by hand because the service must refuse the very first load, which ride()
// would already have sent. No heart count is stored here, so the unpaid result is 0 and not 1.
TEST(Rewarded, AFailedLoadPaysNothingAndTheNextAskLoadsAgain) {
    auto world = std::make_unique<HeartsWorld>();
    world->ads.settings().fill = false;
    world->preferences.setInt("kidou", 2);
    world->preferences.setText("today_save", codeOf(2025, 3, 10));
    world->launch(kMorning);
    world->runUntil(1);
    EXPECT_EQ(adsWith(*world, "failed_to_load").size(), 1u);
    // The flag is true after a failed load too, so it does not prove that a video is there. It
    // lets the next ask through, and that ask then loads instead of showing.
    EXPECT_TRUE(world->adsManager().MV_flg);

    askForVideo(*world, 1);
    EXPECT_EQ(adsWith(*world, "rewarded_load").size(), 2u);
    EXPECT_TRUE(adsWith(*world, "rewarded_show").empty());
    world->runUntil(20);
    EXPECT_EQ(world->hearts().Heart(), 0);
    EXPECT_EQ(world->hearts().Ad_Timer(), 0);
}

// A failed show does not use up the video: the second ask shows it again straight away. The payout
// then goes to path 2, the one with the second cool-down flag.
TEST(Rewarded, AFailedShowPaysNothingAndTheNextAskShowsAgain) {
    auto world = ride();
    world->runUntil(1);
    world->ads.settings().show = false;
    askForVideo(*world, 2);
    world->frames(2);
    EXPECT_EQ(adsWith(*world, "failed_to_show").size(), 1u);
    EXPECT_TRUE(world->adsManager().MV_flg);
    EXPECT_EQ(world->hearts().Heart(), 1);

    world->ads.settings().show = true;
    askForVideo(*world, 2);
    EXPECT_EQ(adsWith(*world, "rewarded_show").size(), 2u) << "the video is still loaded";
    world->runUntil(10);
    EXPECT_EQ(world->hearts().Heart(), 6);
    EXPECT_EQ(world->hearts().Ad_Timer2(), 1);
}

// Calls the payout directly, with no ask before it. Nobody is owed hearts, so the count stays at 1
// and no pop-up opens, but the next video is still requested and the flag drops until it has
// loaded.
TEST(Rewarded, PayoutWithoutAPathOnlyLoadsTheNextVideo) {
    auto world = ride();
    world->adsManager().Reward_Exe();
    EXPECT_EQ(world->hearts().Heart(), 1);
    EXPECT_TRUE(world->live("popup").empty());
    EXPECT_EQ(adsWith(*world, "rewarded_load").size(), 2u);
    EXPECT_FALSE(world->adsManager().MV_flg);

    // Path 7 is neither of the two that pay. CallFunction must pay nothing for it and must not
    // reset it.
    world->adsManager().Ad_btn(7);
    world->adsManager().CallFunction();
    EXPECT_EQ(world->hearts().Heart(), 1);
    EXPECT_EQ(world->adsManager().ad_btn, 7) << "an unknown path is left as it is";
}

// A service that keeps its videos and what they were given, as a real one
// may: the test fires their events whenever it likes.
class KeptEventsAds final : public engine::AdsService {
public:
    // Stores the callbacks it is given and never calls them itself, so that the test decides when
    // each event arrives. It never counts as loaded.
    struct Video final : engine::RewardedAd {
        engine::RewardedAdEvents events;
        void subscribe(engine::RewardedAdEvents given) override { events = std::move(given); }
        void load(const engine::AdRequest&) override {}
        bool isLoaded() const override { return false; }
        void show() override {}
    };
    struct Banner final : engine::BannerAd {
        void load(const engine::AdRequest&) override {}
        void hide() override {}
        void destroy() override {}
    };
    // The callback is dropped, so a test that still sees a video created shows that the requests
    // do not wait for it.
    void initialize(std::function<void()>) override {}
    std::shared_ptr<engine::BannerAd> createBanner(const std::string&, engine::AdSize size,
                                                   engine::AdPosition position) override {
        bannerSizes.push_back(size);
        bannerPositions.push_back(position);
        return std::make_shared<Banner>();
    }
    // The video is shared between this list and the caller, and so outlives an ads manager that
    // lets go of its own share.
    std::shared_ptr<engine::RewardedAd> createRewarded(const std::string&) override {
        videos.push_back(std::make_shared<Video>());
        return videos.back();
    }
    std::vector<std::shared_ptr<Video>> videos;
    std::vector<engine::AdSize> bannerSizes;
    std::vector<engine::AdPosition> bannerPositions;
};

// Events still on their way when the ads manager goes must find nothing.
TEST(Rewarded, EventsAfterTheAdsManagerIsGoneDoNothing) {
    HeartsWorld world;
    KeptEventsAds kept;
    // The service has to be swapped before the launch, which is when the ads manager makes its
    // banner and video.
    world.adsService = &kept;
    world.preferences.setInt("kidou", 2);
    world.preferences.setText("today_save", codeOf(2025, 3, 10));
    world.launch(kMorning);
    ASSERT_EQ(kept.videos.size(), 1u);
    // A reference into the kept video, which stays valid after the ads manager has been destroyed.
    const engine::RewardedAdEvents& events = kept.videos[0]->events;
    // First proves that the callbacks are connected; otherwise the silence checked below would
    // mean nothing.
    events.loaded();
    ASSERT_TRUE(world.adsManager().MV_flg) << "the events reach it while it lives";

    // With a payable path set, a reward that still got through would show up as hearts and a
    // pop-up.
    world.adsManager().Ad_btn(1);
    world.engine->scene().destroy(world.named("AdMobObject"));
    world.frames(1);
    events.earnedReward();
    events.closed();
    events.failedToLoad("gone");
    events.failedToShow("gone");
    events.opening();
    events.loaded();
    world.frames(1);
    EXPECT_EQ(world.hearts().Heart(), 0);
    EXPECT_TRUE(world.live("popup").empty());
    // A second video would mean that one of the late events had still sent a load.
    EXPECT_EQ(kept.videos.size(), 1u);
    EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
}

// --- banner, values ---

TEST(Banner, HidesOnRequestAndOnlyWhenThereIsOne) {
    // The hide comes one frame after the launch, before the banner has loaded. By 2 seconds the
    // load is long answered, and it must not bring the hidden banner back.
    auto world = ride();
    world->adsManager().Set_bn_hide();
    EXPECT_EQ(world->logged("バナー消したぜー"), 1);
    EXPECT_EQ(adsWith(*world, "banner_hide").size(), 1u);
    world->runUntil(2);
    EXPECT_FALSE(world->ads.bannerShowing());

    SceneValues values;
    values.adsManager()["ad_banner_off"] = true;
    auto noBanner = ride(values);
    noBanner->adsManager().Set_bn_hide();
    // The log line comes with or without a banner; only the call to the service depends on there
    // being one.
    EXPECT_EQ(noBanner->logged("バナー消したぜー"), 1);
    EXPECT_TRUE(adsWith(*noBanner, "banner_hide").empty());
}

TEST(Banner, IsTheAnchoredAdaptiveOneAtTheBottomAcrossTheScreen) {
    HeartsWorld world;
    KeptEventsAds kept;
    world.adsService = &kept;
    world.launch(kMorning);
    ASSERT_EQ(kept.bannerSizes.size(), 1u);
    EXPECT_EQ(kept.bannerSizes[0].width, 1280);
    EXPECT_EQ(kept.bannerSizes[0].height, 0) << "the service chooses the height";
    EXPECT_EQ(kept.bannerPositions[0], engine::AdPosition::Bottom);
}

// The old banner is destroyed as the new one is requested, so two loads go with one destroy and
// banners do not pile up.
TEST(Banner, ShowsOnceLoadedAndABannerRequestReplacesTheOldOne) {
    auto world = ride();
    world->runUntil(1);
    EXPECT_TRUE(world->ads.bannerShowing());
    world->adsManager().RequestBanner();
    EXPECT_EQ(adsWith(*world, "banner_destroy").size(), 1u);
    EXPECT_EQ(adsWith(*world, "banner_load").size(), 2u);
}

// GetValue copies the count into the manager's own field and SetValue writes straight into the
// heart controller. After the 40 is set the text on the screen still reads 1 and the number of
// saves has not moved, so showing and saving are left to the caller.
TEST(AdsValues, CopyAndSetTheHeartCountWithoutShowingOrSaving) {
    auto world = ride();
    world->adsManager().GetValue();
    EXPECT_EQ(world->adsManager().heart, 1);
    const int saves = world->preferences.saveCount();
    world->adsManager().SetValue(40);
    EXPECT_EQ(world->hearts().Heart(), 40);
    EXPECT_EQ(world->heartText(), " 1");
    EXPECT_EQ(world->preferences.saveCount(), saves);
}

}  // namespace
