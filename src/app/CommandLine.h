#pragma once
// What `trainride` was asked to do.
#include "platform/desktop/DesktopOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace trainride {

struct CommandLine {
    enum class Mode { Play, Sim, CheckAssets, Help, Version } mode = Mode::Play;
    engine::DesktopOptions play;
    std::string script;  // sim: a path, or "-" for standard input
    std::string error;   // set when the command line is wrong
    // --gate: true puts every outbound link behind the parental gate, false
    // leaves it where the scenes put it; kept in the store from then on.
    std::optional<bool> gateAll;
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace trainride
