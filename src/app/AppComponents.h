#pragma once
// The application frame: shared scene services, the start-up route, the agreement, title and consent-free scenes.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerAppComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
