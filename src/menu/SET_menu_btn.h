#pragma once
// The buttons of the settings menu: the maker's privacy-policy pages, its
// contact and top pages, and closing the menu. Every one closes the menu
// (the first object tagged "Set_menu"). The links open at once, or behind
// the parental gate when the parents put every link there.
#include "app/Audio_Controller.h"
#include "app/ID_Controller.h"
#include "platform/Component.h"

#include <string>

namespace trainride {

class SET_menu_btn final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SET_menu_btn";

    engine::ComponentRef<ID_Controller> ID_script;
    engine::ComponentRef<Audio_Controller> SE_script;
    std::string MOFURA_link;
    std::string PP_j_link;
    std::string PP_e_link;
    std::string Inquiry_link;

    void bind(engine::Binder& b) override;
    void onCreate() override;

    void OnUserClickPrivacyPolicy_j();
    void OnUserClickPrivacyPolicy_e();
    void OnUserClick_Inquiry();
    void OnUserClick_MOFURA();
    void OnUserClick_close();
    void popup_open_se();
    void popup_close_se();

private:
    // Opens the link, closes the menu, plays the shared open sound.
    void openAndClose(const std::string& link);
    void closeMenu();
};

}  // namespace trainride
