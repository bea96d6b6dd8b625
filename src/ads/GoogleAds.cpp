/*
 * Requests a banner and a rewarded video at start, and pays out hearts when a video that earned
 * its reward closes. The video's events drive two flags: MV_flg, that a new load may be asked for,
 * and reward_flg, that a payout is due. ShowMV plays a loaded video or asks for another; the
 * closing event runs CallFunction, which loads the next video and pays by the path held in ad_btn.
 * Payouts go through anotherScript, which onStart sets.
 */
#include "ads/GoogleAds.h"

#include "app/LocalizationController.h"
#include "app/PersistedKeys.h"
#include "hearts/heart_controller_Script.h"
#include "platform/Engine.h"

#include <algorithm>

namespace trainride {

namespace {

constexpr std::string_view kUnitPrefix = "ca-app-pub-";
constexpr std::size_t kPublisherDigits = 16;
constexpr std::size_t kUnitDigits = 10;

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Nothing waits for the service to be ready: loads made before it is queue
// up inside it. Every ride start hands it this same function.
void ignoreInitialisationDone() {}

}  // namespace

bool isAdUnitId(std::string_view unit) {
    // 11 prefix characters, 16 digits, a slash and 10 digits make 38. Settling the length first
    // keeps the fixed offsets below in range; the slash sits at index 27.
    if (unit.size() != kUnitPrefix.size() + kPublisherDigits + 1 + kUnitDigits) return false;
    if (unit.substr(0, kUnitPrefix.size()) != kUnitPrefix) return false;
    const std::string_view publisher = unit.substr(kUnitPrefix.size(), kPublisherDigits);
    const std::size_t slash = kUnitPrefix.size() + kPublisherDigits;
    return allDigits(publisher) && unit[slash] == '/' && allDigits(unit.substr(slash + 1));
}

void GoogleAds::bind(engine::Binder& b) {
    b.state("adBanner", [this] { return adBanner ? "banner" : "none"; });
    // Holding an ad object does not mean a video can play, so the state tells the two apart.
    b.state("rewardedAd", [this] {
        return !rewardedAd ? "none" : rewardedAd->isLoaded() ? "loaded" : "not loaded";
    });
    b.field("anotherScript", anotherScript);
    b.field("Get_j", Get_j);
    b.field("Get_e", Get_e);
    b.field("canvas", canvas);
    b.field("testmode_popup", testmode_popup);
    b.field("npaValue", npaValue);
    b.field("ad_test_on", ad_test_on);
    b.field("ad_banner_off", ad_banner_off);
    b.field("reward_flg", reward_flg);
    b.field("MV_flg", MV_flg);
    b.field("ad_btn", ad_btn);
    b.field("heart", heart);
    b.field("bannerUnitId", bannerUnitId);
    b.field("rewardedUnitId", rewardedUnitId);
    b.operation("ShowMV", [this] { ShowMV(); });
    b.operation("Set_bn_hide", [this] { Set_bn_hide(); });
    b.operation("CallFunction", [this] { CallFunction(); });
    b.operation("Reward_Exe", [this] { Reward_Exe(); });
    b.operation("get_PopUp", [this] { get_PopUp(); });
    b.operation("RequestBanner", [this] { RequestBanner(); });
    b.operation("AdsMngInitialize_Org", [this] { AdsMngInitialize_Org(); });
    b.operation("GetValue", [this] { GetValue(); });
    b.operation("SetValue", [this](int value) { SetValue(value); });
}

void GoogleAds::onStart() {
    // Read before anything is requested, because AdRequestBuild puts this value into both the
    // banner's and the video's request.
    npaValue = PersistedKeys(engine()).npa();
    log("npaよみこんだ" + std::to_string(npaValue));
    engine().ads().initialize(ignoreInitialisationDone);
    if (ad_banner_off) {
        log("********************* 注意　広告バナー非表示");
    } else {
        RequestBanner();
    }
    anotherScript.set(&heartControllerOf(scene()));
    // Cleared only if a request really went out; a refused unit id leaves the flag as it was.
    if (loadRewarded()) MV_flg = false;
}

// --- the banner ---

void GoogleAds::RequestBanner() {
    // A copy, so test mode swaps the unit for this request without overwriting the configured
    // field.
    std::string unit = bannerUnitId;
    if (ad_test_on) {
        log("********************* 広告テストモード");
        scene().instantiate(testmode_popup, *canvas);
        unit = kTestBannerUnit;
    }
    // Checked before the old banner is torn down, so a refused id leaves the current banner in
    // place.
    if (!unitAccepted(unit, "bannerUnitId")) return;
    if (adBanner) {
        adBanner->destroy();
        adBanner.reset();
    }
    const auto size = engine::AdSize::anchoredAdaptiveLandscape(engine().screen().width);
    adBanner = engine().ads().createBanner(unit, size, engine::AdPosition::Bottom);
    adBanner->load(AdRequestBuild());
}

void GoogleAds::Set_bn_hide() {
    log("バナー消したぜー");
    // The banner object is kept, so the adBanner state still reads "banner"; RequestBanner is what
    // destroys and replaces it.
    if (adBanner) adBanner->hide();
}

// --- the rewarded video ---

void GoogleAds::AdsMngInitialize_Org() { loadRewarded(); }

// True means a request was sent, not that a video is ready; the outcome arrives later through the
// handlers.
bool GoogleAds::loadRewarded() {
    const std::string unit = ad_test_on ? std::string(kTestRewardedUnit) : rewardedUnitId;
    if (!unitAccepted(unit, "rewardedUnitId")) return false;
    rewardedAd = engine().ads().createRewarded(unit);
    // Subscribed before loading, so that no event of the load can come before its handler is in
    // place.
    rewardedAd->subscribe(rewardedHandlers());
    rewardedAd->load(AdRequestBuild());
    return true;
}

// A unit that cannot be right is never sent: the service would only fail,
// and the log says which setting to mend. Nothing counts as under way, so
// the next watch-video tap tries (and reports) again.
bool GoogleAds::unitAccepted(const std::string& unit, std::string_view field) const {
    if (isAdUnitId(unit)) return true;
    log("広告ユニットIDの形が正しくないのでリクエストしない: " + std::string(field));
    return false;
}

engine::AdRequest GoogleAds::AdRequestBuild() const {
    return engine::AdRequest{{{"npa", std::to_string(npaValue)}}};
}

// The video may call back after this component is gone. Each handler therefore holds a weak
// pointer and locks it before touching this; once the token behind alive_ has expired, the call
// does nothing.
engine::RewardedAdEvents GoogleAds::rewardedHandlers() {
    const std::weak_ptr<bool> alive = alive_;
    const auto whileAlive = [this, alive](void (GoogleAds::*handler)()) {
        return [this, alive, handler] {
            if (alive.lock()) (this->*handler)();
        };
    };
    const auto whileAliveWithReason = [this, alive](void (GoogleAds::*handler)(const std::string&)) {
        return [this, alive, handler](const std::string& reason) {
            if (alive.lock()) (this->*handler)(reason);
        };
    };
    engine::RewardedAdEvents events;
    events.loaded = whileAlive(&GoogleAds::HandleRewardedAdLoaded);
    events.failedToLoad = whileAliveWithReason(&GoogleAds::HandleRewardedAdFailedToLoad);
    events.opening = whileAlive(&GoogleAds::HandleRewardedAdOpening);
    events.failedToShow = whileAliveWithReason(&GoogleAds::HandleRewardedAdFailedToShow);
    events.earnedReward = whileAlive(&GoogleAds::HandleUserEarnedReward);
    events.closed = whileAlive(&GoogleAds::HandleRewardedAdClosed);
    return events;
}

// A loaded video is shown at once. Otherwise the call only starts a load, and a later call has to
// show the result.
void GoogleAds::ShowMV() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    if (!MV_flg) return;  // a load is under way
    if (loadRewarded()) MV_flg = false;
}

// Success and failure both set the flag: it says that no load is pending, not that a video is
// ready.
void GoogleAds::HandleRewardedAdLoaded() { MV_flg = true; }
void GoogleAds::HandleRewardedAdFailedToLoad(const std::string& /*reason*/) { MV_flg = true; }
void GoogleAds::HandleRewardedAdOpening() {}
void GoogleAds::HandleRewardedAdFailedToShow(const std::string& /*reason*/) { MV_flg = true; }
// Only noted here; the hearts are given when the video closes.
void GoogleAds::HandleUserEarnedReward() { reward_flg = true; }

void GoogleAds::HandleRewardedAdClosed() {
    // Closed without a reward: nothing is paid or loaded. MV_flg is still true from the loaded
    // event, so the next ShowMV can ask for a new video.
    if (!reward_flg) return;
    // The payout replaces the video whose event this is; it stays until the
    // event is over.
    const std::shared_ptr<engine::RewardedAd> closing = rewardedAd;
    CallFunction();
    // Reset so that closing a later video early does not pay again.
    reward_flg = false;
}

// --- the payout ---

void GoogleAds::CallFunction() {
    // The next video is requested first, whatever ad_btn holds. A value matching neither path
    // below gives no pop-up and no hearts.
    if (loadRewarded()) MV_flg = false;
    if (ad_btn == kAdPathSpecial) {
        get_PopUp();
        anotherScript->add_Heart2();
        ad_btn = 0;
    }
    if (ad_btn == kAdPathHeartButton) {
        get_PopUp();
        anotherScript->add_Heart();
        ad_btn = 0;
    }
}

void GoogleAds::Reward_Exe() { CallFunction(); }

void GoogleAds::get_PopUp() { scene().instantiate(sceneIsJapanese(scene()) ? Get_j : Get_e, *canvas); }

// Copies the controller's count into heart. SetValue writes to the controller alone, so heart
// keeps its old number until GetValue runs again.
void GoogleAds::GetValue() { heart = anotherScript->Heart(); }
void GoogleAds::SetValue(int value) { anotherScript->Heart(value); }

}  // namespace trainride
