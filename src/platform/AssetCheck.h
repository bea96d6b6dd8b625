#pragma once
// `trainride check-assets`: everything in the assets that the game relies on
// and that can go wrong before it runs: unknown component types and fields,
// fields of the wrong kind, references to templates, clips, pictures,
// animators or objects that do not exist, and clip recipes that cannot be
// played. Each problem names its file and object.
#include "platform/Assets.h"

#include <vector>

namespace engine {

class ComponentRegistry;

std::vector<AssetProblem> checkAssets(const AssetLibrary& assets, const ComponentRegistry& registry);

}  // namespace engine
