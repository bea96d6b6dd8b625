#pragma once
// The review prompt and the star rating pop-up.
namespace engine {
class ComponentRegistry;
}

namespace trainride {

void registerReviewComponents(engine::ComponentRegistry& registry);

}  // namespace trainride
