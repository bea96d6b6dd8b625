#pragma once
// `trainride sim SCRIPT`: plays the real game headless from a script and
// prints a JSON-lines trace. Exit status: 0 when the script ran to its end,
// 1 when a command failed, 2 when the script is malformed (checked whole
// before anything runs).
#include <iosfwd>
#include <string_view>

namespace engine {

class AssetLibrary;
class ComponentRegistry;

int runSim(std::string_view scriptText, const AssetLibrary& assets, const ComponentRegistry& registry,
           std::ostream& out, std::ostream& errors);

}  // namespace engine
