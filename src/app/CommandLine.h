#pragma once
// What `trainride` was asked to do.
#include "platform/desktop/DesktopOptions.h"

#include <string>
#include <vector>

namespace trainride {

struct CommandLine {
    enum class Mode { Play, Sim, CheckAssets, Help, Version } mode = Mode::Play;
    engine::DesktopOptions play;
    std::string script;  // sim: a path, or "-" for standard input
    std::string error;   // set when the command line is wrong
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace trainride
