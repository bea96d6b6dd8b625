#pragma once
// Where diagnostic lines go. The game's own lines are part of its behaviour
// (tests compare them), so the sink receives them unchanged.
#include <functional>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

}  // namespace engine
