#include "menu/MenuComponents.h"

#include "platform/ComponentRegistry.h"

namespace trainride {

void registerMenuComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace trainride
