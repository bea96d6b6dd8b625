#include "review/ReviewComponents.h"

#include "platform/ComponentRegistry.h"

namespace trainride {

void registerReviewComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace trainride
