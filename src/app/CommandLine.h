#pragma once
// What `trainride` was asked to do.
#include "platform/desktop/DesktopOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace trainride {

struct CommandLine {
    enum class Mode { Play, Sim, CheckAssets, Monkey, Help, Version } mode = Mode::Play;
    engine::DesktopOptions play;  // the monkey takes its seed and scene from here too
    std::string script;  // sim: a path, or "-" for standard input
    struct {
        long long events = 1000;
        std::string out = "monkey-failure.sim";  // the failing script
        std::vector<std::string> toleratedFaults;
        bool storeEdges = false;
    } monkey;
    std::string error;   // set when the command line is wrong
    // --gate: true puts every outbound link behind the parental gate, false
    // leaves it where the scenes put it; kept in the store from then on.
    std::optional<bool> gateAll;
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace trainride
