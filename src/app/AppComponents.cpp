#include "app/AppComponents.h"

#include "app/Audio_Controller.h"
#include "app/DemoCounterScript.h"
#include "app/ID_Controller.h"
#include "app/LocalizationController.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerAppComponents(engine::ComponentRegistry& registry) {
    registry.add<LocalizationController>(LocalizationController::kCreationOrder);
    registry.add<Audio_Controller>();
    registry.add<ID_Controller>();
    registry.add<DemoCounterScript>();
}

}  // namespace trainride
