#pragma once
// The ad-settings button of the ride scene's settings menu: hides the
// banner, marks the consent to be asked again and loads the consent scene
// (build index 1) at once; behind the parental gate when the parents put
// every link and the ad settings there.
//
// It reaches the ads manager only through the operation "Set_bn_hide" of
// whichever component on "AdMobObject" offers it, so it needs no knowledge
// of the ads manager's type, and it still works in a ride scene without one.
#include "app/Audio_Controller.h"
#include "platform/Component.h"

namespace trainride {

// The component of an object that offers the operation "Set_bn_hide".
class BannerHidingRef final : public engine::AnyComponentRef {
public:
    static constexpr std::string_view kOperation = "Set_bn_hide";
    bool assignFrom(engine::GameObject& object) override;
    std::string_view wantedType() const override { return "component that offers Set_bn_hide"; }
};

class SET_menu_btn_AdsSet final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SET_menu_btn_AdsSet";

    engine::ComponentRef<Audio_Controller> SE_script;
    BannerHidingRef GoogleAds_script;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void OnUserClickAdsSettings();
    void bn_hide();
    void popup_open_se();
    void popup_close_se();
};

}  // namespace trainride
