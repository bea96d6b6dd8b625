/*
 * Adds the component types of the application frame to the registry in one call, so that the
 * caller needs only registerAppComponents and none of the headers of the types themselves.
 */
#include "app/AppComponents.h"

#include "app/AgreeBtnScript.h"
#include "app/Audio_Controller.h"
#include "app/DemoCounterScript.h"
#include "app/ID_Controller.h"
#include "app/LocalizationController.h"
#include "app/NetCheckScript.h"
#include "app/PP_controller_Script.h"
#include "app/StartBtnScript.h"
#include "app/Title_controller_Script.h"
#include "app/UnderstandBtnScript.h"
#include "app/intro_controller_Script.h"
#include "app/pplink1_e_BtnScript.h"
#include "app/pplink1_j_BtnScript.h"
#include "app/pplink2_e_BtnScript.h"
#include "app/pplink2_j_BtnScript.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerAppComponents(engine::ComponentRegistry& registry) {
    // The one type here that passes a creation order; the others are added without an argument. A
    // new type for the frame needs its header included above and a line of its own in this list.
    registry.add<LocalizationController>(LocalizationController::kCreationOrder);
    registry.add<Audio_Controller>();
    registry.add<ID_Controller>();
    registry.add<DemoCounterScript>();
    registry.add<intro_controller_Script>();
    registry.add<NetCheckScript>();
    registry.add<PP_controller_Script>();
    registry.add<AgreeBtnScript>();
    registry.add<UnderstandBtnScript>();
    registry.add<pplink1_e_BtnScript>();
    registry.add<pplink1_j_BtnScript>();
    registry.add<pplink2_e_BtnScript>();
    registry.add<pplink2_j_BtnScript>();
    registry.add<Title_controller_Script>();
    registry.add<StartBtnScript>();
}

}  // namespace trainride
