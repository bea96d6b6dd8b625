/*
 * Finds the shared sounds at creation and passes a press of the button through actForParents.
 * Unlike the button of the ride scene it has no banner to hide, so the action is just the opening
 * sound and then askConsentAgain, which stores the mark and loads the scene.
 */
#include "ads/SET_menu_btn_AdsSet_title.h"

#include "ads/gdprScript.h"
#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"

namespace trainride {

void SET_menu_btn_AdsSet_title::bind(engine::Binder& b) {
    b.field("SE_script", SE_script);
    b.operation("OnUserClickAdsSettings", [this] { OnUserClickAdsSettings(); });
    b.operation("popup_open_se", [this] { popup_open_se(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
}

void SET_menu_btn_AdsSet_title::onCreate() {
    SE_script.set(&scene().objectNamed("_ScriptFolder").component<Audio_Controller>());
}

void SET_menu_btn_AdsSet_title::OnUserClickAdsSettings() {
    actForParents(*this, [this] {
        popup_open_se();
        askConsentAgain(engine());
    });
}

void SET_menu_btn_AdsSet_title::popup_open_se() { SE_script->popup_open_se(); }
void SET_menu_btn_AdsSet_title::popup_close_se() { SE_script->popup_close_se(); }

}  // namespace trainride
