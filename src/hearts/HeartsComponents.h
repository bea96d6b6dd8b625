#pragma once
// Hearts, their pop-ups and the special buttons.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerHeartsComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
