/*
 * Adds the nine component types of the review prompt to the registry the caller passes in, so one
 * call covers the managers, the schedule, the stars and the buttons. The calls hand over types
 * only, no instances. Each type carries a kTypeName equal to its class name.
 */
#include "review/ReviewComponents.h"

#include "platform/ComponentRegistry.h"
#include "review/Star_btn_Script.h"
#include "review/StoreReviewManager.h"
#include "review/StoreReviewManager_controller.h"
#include "review/StoreReviewManager_set.h"
#include "review/StoreReviewManager_title.h"
#include "review/hoshi_Script.h"
#include "review/hyouka_Script.h"
#include "review/hyouka_sumi_Script.h"
#include "review/tap_close2_Script.h"

namespace trainride {

void registerReviewComponents(engine::ComponentRegistry& registry) {
    registry.add<StoreReviewManager>();
    registry.add<StoreReviewManager_controller>();
    registry.add<StoreReviewManager_set>();
    registry.add<StoreReviewManager_title>();
    registry.add<hoshi_Script>();
    registry.add<hyouka_Script>();
    registry.add<hyouka_sumi_Script>();
    registry.add<Star_btn_Script>();
    registry.add<tap_close2_Script>();
}

}  // namespace trainride
