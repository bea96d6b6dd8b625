/*
 * Adds the thirteen hearts components to the engine's registry, one call for each type. A new
 * component needs both its header here and a line in the function below.
 */
#include "hearts/HeartsComponents.h"

#include "hearts/BTN_SP_Script.h"
#include "hearts/Btn_controller_Script.h"
#include "hearts/Heart_plus_Btn2_Script.h"
#include "hearts/Heart_plus_Btn_Script.h"
#include "hearts/SP_PopUp_Script.h"
#include "hearts/SP_Timer_Script.h"
#include "hearts/heart_controller_Script.h"
#include "hearts/heart_plus_ad2_Script.h"
#include "hearts/heart_plus_ad_Script.h"
#include "hearts/sp_Freight_BTN.h"
#include "hearts/sp_Fumikiri_BTN.h"
#include "hearts/sp_Tram_BTN.h"
#include "hearts/sp_big_BTN.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerHeartsComponents(engine::ComponentRegistry& registry) {
    registry.add<heart_controller_Script>();
    registry.add<Heart_plus_Btn_Script>();
    registry.add<heart_plus_ad_Script>();
    registry.add<heart_plus_ad2_Script>();
    registry.add<BTN_SP_Script>();
    registry.add<SP_PopUp_Script>();
    registry.add<Heart_plus_Btn2_Script>();
    registry.add<SP_Timer_Script>();
    registry.add<Btn_controller_Script>();
    // SpecialButton, the base these four share, has no line of its own: its binding and start
    // steps are protected and are reached through the derived buttons.
    registry.add<sp_big_BTN>();
    registry.add<sp_Freight_BTN>();
    registry.add<sp_Fumikiri_BTN>();
    registry.add<sp_Tram_BTN>();
}

}  // namespace trainride
