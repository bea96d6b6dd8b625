#pragma once
// The parental gate, the link buttons, the settings menu and information pop-ups.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerMenuComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
