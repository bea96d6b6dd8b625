#pragma once
// The rate-the-app button of the settings menu: it hides the menu panel
// (hidden, not destroyed) and opens the rating pop-up in its place. The
// panel is the one set for the player's language, or else the menu panel
// (tagged "Set_menu") the button stands in.
#include "app/Audio_Controller.h"
#include "platform/Component.h"
#include "review/RatingPopUp.h"

namespace trainride {

// The tag of the open settings menu panel.
inline constexpr std::string_view kSettingsMenuTag = "Set_menu";

class StoreReviewManager_set final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StoreReviewManager_set";

    engine::ComponentRef<Audio_Controller> SE_script;
    engine::ObjectRef panelMenu_j;
    engine::ObjectRef panelMenu_e;
    RatingPopUpTemplates popUp;
    // Found by name when the pop-up is opened.
    engine::ObjectRef canvas;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void onClickAct();
    void popup_open_se();
    void popup_close_se();

private:
    static engine::GameObject* menuPanelHolding(engine::GameObject& button);
};

}  // namespace trainride
