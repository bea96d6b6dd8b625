#include "menu/MenuComponents.h"

#include "menu/PopUp_close_Script.h"
#include "menu/howto_close_Script.h"
#include "menu/howto_pop01_Script.h"
#include "menu/tap_close_Script.h"
#include "platform/ComponentRegistry.h"

namespace trainride {

void registerMenuComponents(engine::ComponentRegistry& registry) {
    registry.add<howto_pop01_Script>();
    registry.add<howto_close_Script>();
    registry.add<tap_close_Script>();
    registry.add<PopUp_close_Script>();
}

}  // namespace trainride
