#include "traffic/TrafficComponents.h"

#include "platform/ComponentRegistry.h"
#include "traffic/densha_tap.h"
#include "traffic/fg_tap.h"
#include "traffic/tram_tap.h"

namespace trainride {

void registerTrafficComponents(engine::ComponentRegistry& registry) {
    registry.add<densha_tap>();
    registry.add<tram_tap>();
    registry.add<fg_tap>();
}

}  // namespace trainride
