/*
 * Adds the four component types of the ads part to the caller's registry, one call per type, and
 * keeps no state itself.
 */
#include "ads/AdsComponents.h"

#include "ads/GoogleAds.h"
#include "ads/SET_menu_btn_AdsSet.h"
#include "ads/SET_menu_btn_AdsSet_title.h"
#include "ads/gdprScript.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerAdsComponents(engine::ComponentRegistry& registry) {
    registry.add<gdprScript>();
    registry.add<SET_menu_btn_AdsSet>();
    registry.add<SET_menu_btn_AdsSet_title>();
    registry.add<GoogleAds>();
}

}  // namespace trainride
