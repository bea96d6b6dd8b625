#pragma once
// The ads manager, the consent scene and the ad-settings buttons.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerAdsComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
