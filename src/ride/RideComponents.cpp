#include "ride/RideComponents.h"

#include "platform/ComponentRegistry.h"
#include "ride/GameControllerScript.h"
#include "ride/MasconBtnScript.h"
#include "ride/TapScript.h"

namespace trainride {

void registerRideComponents(engine::ComponentRegistry& registry) {
    registry.add<GameControllerScript>();
    registry.add<MasconBtnScript>();
    registry.add<TapScript>();
}

}  // namespace trainride
