// The yardstick for an hour's ride headless: 216,000 frames of 1/60 s of the
// ride's per-frame work done on plain structs, with no engine in between
// (eight parallax layers of two tiles moved and wrapped, the train's
// animation speed, the 26 rising buttons, the passing vehicles), as a whole
// process of its own so that it is timed the way `trainride sim` is.
#include "../BareRide.h"

#include <cstdio>

namespace {

constexpr int kFramesInAnHour = 60 * 60 * 60;
using bare_ride::Ride;
using bare_ride::Vehicle;

}  // namespace

int main() {
    // Kept in memory the compiler cannot see through, as the engine's objects are.
    static Ride ride;
    Ride* volatile shared = &ride;
    for (int i = 0; i < kFramesInAnHour; ++i) {
        shared->frame();
        asm volatile("" : : "r"(shared) : "memory");
    }
    int replaced = 0;
    for (const Vehicle& v : ride.vehicles) replaced += v.replacements;
    std::printf("%d frames, %d vehicles replaced\n", kFramesInAnHour, replaced);
    return 0;
}
