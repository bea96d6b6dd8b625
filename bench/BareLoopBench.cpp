// The yardstick for RideFrame: the ride's per-frame work done on plain
// structs, with no engine in between. Eight parallax layers of two tiles
// each move with the train and wrap; the train's animation speed follows
// the train speed; the 26 rising buttons climb and leave at the top; the
// passing vehicles move with or against the landscape and are replaced
// when they leave the screen. RideFrame over BareLoop is what the engine
// (objects, components, tags, routines) costs on top of the game's own work.
#include "BareRide.h"

#include <benchmark/benchmark.h>

namespace {

using bare_ride::Ride;

void BareLoop(benchmark::State& state) {
    Ride ride;
    for (auto _ : state) {
        ride.frame();
        benchmark::DoNotOptimize(ride);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareLoop);

}  // namespace
