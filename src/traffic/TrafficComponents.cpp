/*
 * Adds the traffic component types to the engine's registry, one call for each type, and keeps no
 * state of its own. A new traffic component needs both its include and its add call here.
 */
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

// Sirens, works vehicles and surprise characters
#include "traffic/donguri_Script.h"
#include "traffic/donguri_tap.h"
#include "traffic/kinkyu_Script.h"
#include "traffic/kinkyu_tap.h"
#include "traffic/tyrano_Script.h"
#include "traffic/tyrano_tap.h"
#include "traffic/ufo_Script.h"
#include "traffic/ufo_tap.h"
#include "traffic/work_Script.h"
#include "traffic/work_tap.h"

namespace trainride {

void registerTrafficComponents(engine::ComponentRegistry& registry) {
    registry.add<densha_tap>();
    registry.add<tram_tap>();
    registry.add<fg_tap>();

    // Road cars and the bus
    registry.add<Car_Script>();
    // Both car lines derive from CarLine, which is not added itself: it has no kTypeName and its
    // constructor is protected.
    registry.add<Car_Script2>();
    registry.add<car_tap>();
    registry.add<bus_Script>();
    // On creation bus_tap looks up the bus_Script on the object named BusObject, so the two types
    // are needed together.
    registry.add<bus_tap>();
    // Sirens, works vehicles and surprise characters
    registry.add<kinkyu_Script>();
    registry.add<kinkyu_tap>();
    registry.add<work_Script>();
    registry.add<work_tap>();
    registry.add<ufo_Script>();
    registry.add<ufo_tap>();
    registry.add<tyrano_Script>();
    registry.add<tyrano_tap>();
    registry.add<donguri_Script>();
    registry.add<donguri_tap>();
}

}  // namespace trainride
