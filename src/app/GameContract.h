#pragma once
// What the game's components rely on in the assets beyond their own fields:
// the template lists they draw from, how many entries they draw from, and
// the tags by which they find the objects they make. `trainride
// check-assets` checks it.
#include "platform/AssetContract.h"

#include <vector>

namespace trainride {

std::vector<engine::TemplateListRule> gameContract();

}  // namespace trainride
