#include "traffic/TrafficComponents.h"

#include "platform/ComponentRegistry.h"

namespace trainride {

void registerTrafficComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace trainride
