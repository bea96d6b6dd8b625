#pragma once
// The ride's ads manager on "AdMobObject", its only contact with the ads
// service: a banner at the bottom for the whole ride, one rewarded video
// kept loaded and shown when a watch-video button asks, and the payout of 5
// hearts on the path that asked once the child has watched to the end.
// Every request carries the stored ad-consent choice.
//
// The service's events reach the handlers on the main thread between frames.
// The handles live in this component and the handlers check that it still
// lives, so nothing arrives after the ride scene has gone.
#include "hearts/heart_controller_Script.h"
#include "platform/AdsService.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace trainride {

// The ads service's published test units.
inline constexpr std::string_view kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";

// "ca-app-pub-", 16 digits, "/", 10 digits.
bool isAdUnitId(std::string_view unit);

// The request paths that ask for a video (the watch-video buttons set one).
inline constexpr int kAdPathHeartButton = 1;
inline constexpr int kAdPathSpecial = 2;

class GoogleAds final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GoogleAds";

    std::shared_ptr<engine::BannerAd> adBanner;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    engine::ComponentRef<heart_controller_Script> anotherScript;
    engine::TemplateRef Get_j;
    engine::TemplateRef Get_e;
    engine::ObjectRef canvas;
    engine::TemplateRef testmode_popup;
    int npaValue = -1;
    bool ad_test_on = false;
    bool ad_banner_off = false;
    bool reward_flg = false;
    bool MV_flg = true;
    int ad_btn = 0;
    // GetValue's copy of the heart count.
    int heart = 0;
    // The production units, settings of the shipped scene.
    std::string bannerUnitId;
    std::string rewardedUnitId;

    void bind(engine::Binder& b) override;
    void onStart() override;

    int Ad_btn() const { return ad_btn; }
    void Ad_btn(int value) { ad_btn = value; }

    void ShowMV();
    void Set_bn_hide();
    void CallFunction();
    void Reward_Exe();
    void get_PopUp();
    void RequestBanner();
    void AdsMngInitialize_Org();
    engine::AdRequest AdRequestBuild() const;
    void GetValue();
    void SetValue(int value);

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& reason);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& reason);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward();

private:
    // False when the unit is malformed and nothing was asked for.
    bool loadRewarded();
    bool unitAccepted(const std::string& unit, std::string_view field) const;
    engine::RewardedAdEvents rewardedHandlers();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace trainride
