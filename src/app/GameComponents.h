#pragma once
// Every component type of the game, by the name the assets use.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
