// The ride scene as shipped, headless.
//
//   RideFrame/0: one frame step of the ride in automatic mode at cruising
//     speed: every layer's two tiles looked up by tag, moved and wrapped,
//     the train's animation, the status line, the 26 buttons and the
//     pop-ups in the scene.
//   RideFrame/1: the same in master-controller mode with the lever held
//     in power and the pointer dragging: the gauge and the lever take part.
//   Both go on with one ride per mode, warmed up once for the program (the
//   first four hours of a ride); they report "allocs/frame" and
//   "bytes/frame", heap allocations per frame step, and the warm-up's.
//   RideBoot: building the ride scene: every object, its components'
//     creation and start steps, the first train, the landscape, the buttons.
#include "AllocationCounter.h"
#include "QuietServices.h"
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

struct RideBench {
    RideBench() : quiet([this] { return engineInstance ? engineInstance->time() : 0.0; }) {
        trainride::registerGameComponents(registry);
        std::vector<engine::AssetProblem> problems;
        assets = engine::AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
        if (!problems.empty()) throw std::runtime_error(problems.front().text());
        quiet.device.setLanguage("ja");
        engineInstance = std::make_unique<engine::Engine>(assets, registry, quiet.services());
    }
    engine::Engine& engine() { return *engineInstance; }

    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    bench_support::QuietServices quiet;
    std::unique_ptr<engine::Engine> engineInstance;
};

// A ride in one of the two modes, going on from run to run of its
// benchmark: it is warmed up once, past the first hours, by when every
// vehicle and train the ride picks at random has been built once and its
// memory is kept for the next one.
class SteadyRide {
public:
    explicit SteadyRide(bool masterController) : masterController_(masterController) {
        engine::Engine& e = bench_.engine();
        e.boot("MainScene");
        if (!masterController_) {
            e.tap(e.scene().objectWithTag("mascon_btn"));  // automatic: the train runs at 2
        } else {
            engine::GameObject& handle = e.scene().objectNamed("mascon_handle");
            handle.setPosition({handle.position().x, 0.5f, handle.position().z});  // power 1
            e.pointerDown(1160, 300);
        }
        const long long before = bench_support::heapAllocations();
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        warmUpAllocationsPerFrame_ = double(bench_support::heapAllocations() - before) / kWarmUpFrames;
    }
    static constexpr int kWarmUpFrames = 4 * 60 * 60 * 60;

    void frame() {
        engine::Engine& e = bench_.engine();
        if (masterController_) {
            // A finger that wobbles by a pixel: the handle follows, staying in its zone.
            y_ = y_ == 300 ? 301 : 300;
            e.pointerMove(1160, y_);
        }
        e.step(1.0 / 60);
    }
    engine::Scene& scene() { return bench_.engine().scene(); }
    double warmUpAllocationsPerFrame() const { return warmUpAllocationsPerFrame_; }

private:
    RideBench bench_;
    bool masterController_;
    float y_ = 300;
    double warmUpAllocationsPerFrame_ = 0;
};

SteadyRide& steadyRide(bool masterController) {
    static std::unique_ptr<SteadyRide> rides[2];
    auto& ride = rides[masterController ? 1 : 0];
    if (!ride) ride = std::make_unique<SteadyRide>(masterController);
    return *ride;
}

void RideFrame(benchmark::State& state) {
    SteadyRide& ride = steadyRide(state.range(0) == 1);
    const long long allocationsBefore = bench_support::heapAllocations();
    const long long bytesBefore = bench_support::heapBytes();
    long long frames = 0;
    bench_support::traceAllocations(true);
    for (auto _ : state) {
        ride.frame();
        ++frames;
    }
    bench_support::traceAllocations(false);
    // Taken before the counters' own entries are made.
    const long long allocations = bench_support::heapAllocations() - allocationsBefore;
    const long long bytes = bench_support::heapBytes() - bytesBefore;
    state.counters["objects"] = double(ride.scene().liveObjectCount());
    state.counters["warm-up allocs/frame"] = ride.warmUpAllocationsPerFrame();
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["bytes/frame"] = double(bytes) / double(frames);
}
BENCHMARK(RideFrame)->Arg(0)->Arg(1);

void RideBoot(benchmark::State& state) {
    RideBench bench;
    for (auto _ : state) bench.engine().boot("MainScene");
    state.counters["objects"] = double(bench.engine().scene().liveObjectCount());
}
BENCHMARK(RideBoot)->Unit(benchmark::kMicrosecond);

}  // namespace
