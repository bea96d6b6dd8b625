#pragma once
// The browser backend's entry points, called by the page's script.
#include <string_view>

namespace engine {

class ComponentRegistry;

// Runs a sim script with the headless runner and hands the page its trace
// (one JSON line per line) and its error text. Returns the runner's status.
int runSimInPage(std::string_view scriptText, const char* assetFolder, const ComponentRegistry& registry);

// Plays in the page's canvas, one frame per browser frame, until the page
// closes. The registry must live as long as the page. Returns false (with
// the reason on the console) when the assets cannot be read.
bool playInPage(const char* assetFolder, const ComponentRegistry& registry);

}  // namespace engine
