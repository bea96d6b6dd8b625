#include "ride/RideComponents.h"

#include "platform/ComponentRegistry.h"

namespace trainride {

void registerRideComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace trainride
