#include "ads/AdsComponents.h"

#include "platform/ComponentRegistry.h"

namespace trainride {

void registerAdsComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace trainride
