#pragma once
// What the engine tells the outside about a run: the headless runner turns
// these into its trace, the window backend into sound and console lines.
#include <map>
#include <string>
#include <string_view>

namespace engine {

using AdExtras = std::map<std::string, std::string>;

class EngineEvents {
public:
    virtual ~EngineEvents() = default;
    virtual void onLog(std::string_view /*line*/) {}
    virtual void onSound(std::string_view /*clip*/, std::string_view /*object*/) {}
    virtual void onLink(std::string_view /*url*/) {}
    virtual void onSave() {}
    virtual void onScene(std::string_view /*name*/, int /*index*/) {}
    virtual void onAd(std::string_view /*op*/, std::string_view /*unit*/, const AdExtras& /*extras*/) {}
    // Faults of the game or its assets that the engine caught and survived.
    virtual void onFault(std::string_view /*message*/) {}
};

}  // namespace engine
