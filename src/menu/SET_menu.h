#pragma once
// The settings menu button: opens the menu panel in the player's language
// with the stored ad-consent marker and the ad-settings button on it.
#include "app/Audio_Controller.h"
#include "platform/Component.h"

namespace trainride {

class SET_menu final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SET_menu";

    engine::ComponentRef<Audio_Controller> SE_script;
    engine::TemplateRef panelMenu_j;
    engine::TemplateRef panelMenu_e;
    engine::ObjectRef panelMenu;
    engine::TemplateRef GDPR_on;
    engine::TemplateRef GDPR_off;
    engine::TemplateRef AdsSettings;
    int npa_flag = 0;
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void ShowMenu();
    void popup_open_se();
};

}  // namespace trainride
