#include "hearts/HeartsComponents.h"

#include "hearts/Heart_plus_Btn_Script.h"
#include "hearts/heart_controller_Script.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerHeartsComponents(engine::ComponentRegistry& registry) {
    registry.add<heart_controller_Script>();
    registry.add<Heart_plus_Btn_Script>();
}

}  // namespace trainride
