#include "app/GameComponents.h"

#include "app/DemoCounterScript.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<DemoCounterScript>();
}

}  // namespace trainride
