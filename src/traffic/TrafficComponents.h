#pragma once
// Roadside traffic and tap targets.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerTrafficComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
