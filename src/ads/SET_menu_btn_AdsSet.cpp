/*
 * Fills two references when the object is created, then sends a press of the button through
 * actForParents, which decides when the action runs. The ads manager is found by the operation it
 * offers, so the two sides share a name and no type. The sounds come from the component on
 * "_ScriptFolder".
 */
#include "ads/SET_menu_btn_AdsSet.h"

#include "ads/gdprScript.h"
#include "menu/OyanogateSettings.h"
#include "platform/Engine.h"
#include "platform/FieldBinding.h"

namespace trainride {

bool BannerHidingRef::assignFrom(engine::GameObject& object) {
    // The first component that offers the operation wins; if none does, the reference is left as
    // it was.
    for (const auto& component : object.components()) {
        if (engine::hasOperation(*component, kOperation)) {
            assign(&object, component.get());
            return true;
        }
    }
    return false;
}

void SET_menu_btn_AdsSet::bind(engine::Binder& b) {
    b.field("SE_script", SE_script);
    b.field("GoogleAds_script", GoogleAds_script);
    b.operation("OnUserClickAdsSettings", [this] { OnUserClickAdsSettings(); });
    b.operation("bn_hide", [this] { bn_hide(); });
    b.operation("popup_open_se", [this] { popup_open_se(); });
    b.operation("popup_close_se", [this] { popup_close_se(); });
}

void SET_menu_btn_AdsSet::onCreate() {
    SE_script.set(&scene().objectNamed("_ScriptFolder").component<Audio_Controller>());
    if (engine::GameObject* ads = scene().findByName("AdMobObject")) GoogleAds_script.assignFrom(*ads);
}

void SET_menu_btn_AdsSet::OnUserClickAdsSettings() {
    actForParents(*this, [this] {
        bn_hide();
        askConsentAgain(engine());
        popup_open_se();
    });
}

void SET_menu_btn_AdsSet::bn_hide() {
    // Without an assigned ads manager the call is skipped and only the log line remains.
    if (engine::Component* adsManager = GoogleAds_script.component())
        engine::callOperation(*adsManager, BannerHidingRef::kOperation);
    log("バナーけすぜー");
}

void SET_menu_btn_AdsSet::popup_open_se() { SE_script->popup_open_se(); }
void SET_menu_btn_AdsSet::popup_close_se() { SE_script->popup_close_se(); }

}  // namespace trainride
