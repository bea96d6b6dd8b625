/*
 * Fills one registry with the component types of the whole game by handing it in turn to the
 * registration function of each area, from app to menu. No type is registered here directly.
 */
#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "app/AppComponents.h"
#include "hearts/HeartsComponents.h"
#include "menu/MenuComponents.h"
#include "review/ReviewComponents.h"
#include "ride/RideComponents.h"
#include "traffic/TrafficComponents.h"

namespace trainride {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerAppComponents(registry);
    registerRideComponents(registry);
    registerTrafficComponents(registry);
    registerHeartsComponents(registry);
    registerAdsComponents(registry);
    registerReviewComponents(registry);
    registerMenuComponents(registry);
}

}  // namespace trainride
