// The ride scene as shipped, headless.
//
//   RideFrame/0: one frame step of the ride in automatic mode at cruising
//     speed: every layer's two tiles looked up by tag, moved and wrapped,
//     the train's animation, the status line, the 26 buttons and the
//     pop-ups in the scene.
//   RideFrame/1: the same in master-controller mode with the lever held
//     in power and the pointer dragging: the gauge and the lever take part.
//   Both report "allocs/frame" and "bytes/frame": heap allocations per frame.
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

void RideFrame(benchmark::State& state) {
    RideBench bench;
    engine::Engine& e = bench.engine();
    e.boot("MainScene");
    const bool masterController = state.range(0) == 1;
    if (!masterController) {
        e.tap(e.scene().objectWithTag("mascon_btn"));  // automatic: the train runs at 2
    } else {
        engine::GameObject& handle = e.scene().objectNamed("mascon_handle");
        handle.setPosition({handle.position().x, 0.5f, handle.position().z});  // power 1
        e.pointerDown(1160, 300);
    }
    for (int i = 0; i < 10; ++i) e.step(1.0 / 60);  // past the first frames
    float y = 300;
    const long long allocationsBefore = bench_support::heapAllocations();
    const long long bytesBefore = bench_support::heapBytes();
    long long frames = 0;
    for (auto _ : state) {
        if (masterController) {
            // A finger that wobbles by a pixel: the handle follows, staying in its zone.
            y = y == 300 ? 301 : 300;
            e.pointerMove(1160, y);
        }
        e.step(1.0 / 60);
        ++frames;
    }
    state.counters["objects"] = double(e.scene().liveObjectCount());
    state.counters["allocs/frame"] = double(bench_support::heapAllocations() - allocationsBefore) / double(frames);
    state.counters["bytes/frame"] = double(bench_support::heapBytes() - bytesBefore) / double(frames);
}
BENCHMARK(RideFrame)->Arg(0)->Arg(1);

void RideBoot(benchmark::State& state) {
    RideBench bench;
    for (auto _ : state) bench.engine().boot("MainScene");
    state.counters["objects"] = double(bench.engine().scene().liveObjectCount());
}
BENCHMARK(RideBoot)->Unit(benchmark::kMicrosecond);

}  // namespace
