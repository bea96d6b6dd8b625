#include "menu/SET_menu.h"

#include "app/LocalizationController.h"
#include "app/PersistedKeys.h"
#include "ride/RideLookups.h"

namespace trainride {

void SET_menu::bind(engine::Binder& b) {
    b.field("SE_script", SE_script);
    b.field("panelMenu_j", panelMenu_j);
    b.field("panelMenu_e", panelMenu_e);
    b.field("panelMenu", panelMenu);
    b.field("GDPR_on", GDPR_on);
    b.field("GDPR_off", GDPR_off);
    b.field("AdsSettings", AdsSettings);
    b.field("npa_flag", npa_flag);
    b.field("canvas", canvas);
    b.operation("ShowMenu", [this] { ShowMenu(); });
    b.operation("popup_open_se", [this] { popup_open_se(); });
}

// "npa" changes only in the consent scene and through the ad-settings
// button, which leaves the scene at once: one reading per scene is enough.
void SET_menu::onCreate() {
    SE_script.set(&scene().objectNamed("_ScriptFolder").component<Audio_Controller>());
    npa_flag = PersistedKeys(engine()).npa(0);
}

// A second tap while the menu is open opens no second panel over it (one
// close would then leave a menu on the screen).
void SET_menu::ShowMenu() {
    if (firstRemainingWithTag(scene(), "Set_menu")) return;
    popup_open_se();
    panelMenu = &scene().instantiate(sceneIsJapanese(scene()) ? panelMenu_j : panelMenu_e, *canvas);
    scene().instantiate(npa_flag != 0 ? GDPR_off : GDPR_on, *panelMenu);
    scene().instantiate(AdsSettings, *panelMenu);
}

void SET_menu::popup_open_se() { SE_script->popup_open_se(); }

}  // namespace trainride
