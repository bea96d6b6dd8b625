#pragma once
// The ride scene core and its control buttons.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerRideComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
