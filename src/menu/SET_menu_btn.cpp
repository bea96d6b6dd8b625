/*
 * Serves the buttons of the open settings menu. onCreate fetches the links and the sound
 * controller from the scene's script folder, so it has to run before any tap. Link taps go through
 * actForParents, while the close button acts directly and never meets the gate.
 */
#include "menu/SET_menu_btn.h"

#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"
#include "ride/RideLookups.h"

namespace trainride {

void SET_menu_btn::bind(engine::Binder& b) {
    b.field("ID_script", ID_script);
    b.field("SE_script", SE_script);
    b.field("MOFURA_link", MOFURA_link);
    b.field("PP_j_link", PP_j_link);
    b.field("PP_e_link", PP_e_link);
    b.field("Inquiry_link", Inquiry_link);
    b.operation("OnUserClickPrivacyPolicy_j", [this] { OnUserClickPrivacyPolicy_j(); });
    b.operation("OnUserClickPrivacyPolicy_e", [this] { OnUserClickPrivacyPolicy_e(); });
    b.operation("OnUserClick_Inquiry", [this] { OnUserClick_Inquiry(); });
    b.operation("OnUserClick_MOFURA", [this] { OnUserClick_MOFURA(); });
    b.operation("OnUserClick_close", [this] { OnUserClick_close(); });
    b.operation("popup_open_se", [this] { popup_open_se(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
}

void SET_menu_btn::onCreate() {
    engine::GameObject& folder = scene().objectNamed("_ScriptFolder");
    ID_script.set(&folder.component<ID_Controller>());
    SE_script.set(&folder.component<Audio_Controller>());
    MOFURA_link = ID_script->MOFURA_link;
    PP_j_link = ID_script->PP_j_link;
    PP_e_link = ID_script->PP_e_link;
    Inquiry_link = ID_script->Inquiry_link;
}

void SET_menu_btn::OnUserClickPrivacyPolicy_j() {
    // The menu closes inside the action, so it stays open while the gate is up and also when the
    // parent backs out. Unlike openAndClose, this path plays no sound.
    actForParents(*this, [this] {
        engine().openLink(PP_j_link);
        closeMenu();
        log("何した ");
    });
}

void SET_menu_btn::OnUserClickPrivacyPolicy_e() { openAndClose(PP_e_link); }
void SET_menu_btn::OnUserClick_Inquiry() { openAndClose(Inquiry_link); }
void SET_menu_btn::OnUserClick_MOFURA() { openAndClose(MOFURA_link); }

void SET_menu_btn::OnUserClick_close() {
    popup_close_se();
    closeMenu();
    log("ですとろいにゃ～");
}

void SET_menu_btn::popup_open_se() { SE_script->popup_open_se(); }
void SET_menu_btn::popup_close_se() { SE_script->popup_close_se(); }

void SET_menu_btn::openAndClose(const std::string& link) {
    // The link is captured by reference and may be read after this method has returned. The
    // callers pass member strings, which live as long as this component; a local or temporary
    // string would dangle.
    actForParents(*this, [this, &link] {
        engine().openLink(link);
        closeMenu();
        popup_open_se();
    });
}

// SET_menu opens no second panel while one remains, so the first tagged object is the open menu.
void SET_menu_btn::closeMenu() { destroyFirstWithTag(scene(), "Set_menu"); }

}  // namespace trainride
