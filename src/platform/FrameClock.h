#pragma once
// Game time as the frame loop counts it. Every wait, delayed call and the
// frame time come from here, never from the wall clock, so a run replays.
#include <cstdint>

namespace engine {

struct FrameClock {
    double time = 0;          // game seconds since the scene began
    double deltaTime = 0;     // seconds of the frame now running
    std::uint64_t frame = 0;  // frames run in this scene
};

// Waits are compared with this much slack, so that sixty frames of 1/60 s
// count as a full second despite rounding in the sum.
inline constexpr double kTimeSlack = 1e-7;

}  // namespace engine
