#pragma once
// The ad-settings button of the title scene's menu: marks the consent to be
// asked again and loads the consent scene (build index 1) at once; behind
// the parental gate when the parents put every link and the ad settings there.
#include "app/Audio_Controller.h"
#include "platform/Component.h"

namespace trainride {

class SET_menu_btn_AdsSet_title final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SET_menu_btn_AdsSet_title";

    engine::ComponentRef<Audio_Controller> SE_script;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void OnUserClickAdsSettings();
    void popup_open_se();
    void popup_close_se();
};

}  // namespace trainride
