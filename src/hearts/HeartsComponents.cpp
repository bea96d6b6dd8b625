#include "hearts/HeartsComponents.h"

#include "platform/ComponentRegistry.h"

namespace trainride {

void registerHeartsComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace trainride
