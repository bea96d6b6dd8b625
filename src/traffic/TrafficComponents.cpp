#include "traffic/TrafficComponents.h"

#include "platform/ComponentRegistry.h"
#include "traffic/Car_Script.h"
#include "traffic/Car_Script2.h"
#include "traffic/bus_Script.h"
#include "traffic/bus_tap.h"
#include "traffic/car_tap.h"
#include "traffic/densha_tap.h"
#include "traffic/fg_tap.h"
#include "traffic/tram_tap.h"

namespace trainride {

void registerTrafficComponents(engine::ComponentRegistry& registry) {
    registry.add<densha_tap>();
    registry.add<tram_tap>();
    registry.add<fg_tap>();

    // Road cars and the bus
    registry.add<Car_Script>();
    registry.add<Car_Script2>();
    registry.add<car_tap>();
    registry.add<bus_Script>();
    registry.add<bus_tap>();
}

}  // namespace trainride
