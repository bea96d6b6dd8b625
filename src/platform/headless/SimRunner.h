#pragma once
// `trainride sim SCRIPT`: plays the real game headless from a script and
// prints a JSON-lines trace. Exit status: 0 when the script ran to its end,
// 1 when a command failed, 2 when the script is malformed (checked whole
// before anything runs).
#include <iosfwd>
#include <memory>
#include <string_view>

namespace engine {

class AssetLibrary;
class ComponentRegistry;
class Engine;
class Preferences;

int runSim(std::string_view scriptText, const AssetLibrary& assets, const ComponentRegistry& registry,
           std::ostream& out, std::ostream& errors);

// The same runner fed a few lines at a time, for tools that write a script as
// they play it: whatever they ran replays with `trainride sim` as the lines
// in the order given.
class SimSession {
public:
    SimSession(const AssetLibrary& assets, const ComponentRegistry& registry, std::ostream& out,
               std::ostream& errors);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Checks and runs the lines; the status is runSim's.
    int run(std::string_view lines);
    // The game of the current run: null before boot and after quit or kill.
    Engine* engine() const;
    // The store as the game sees it (unsaved writes included).
    const Preferences& store() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
