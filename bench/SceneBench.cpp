// The engine's frame loop and its tag index.
//
//   FrameStep/200: one frame of a scene of 200 objects that each look an
//     object up by tag in every frame step; the counter "allocs/frame" is
//     the number of heap allocations per steady-state frame (aim: zero).
//   FindWithTag/N against LinearScan/N: the first active object with a tag,
//     answered by the index and by walking every object, in scenes of N.
#include "QuietServices.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

namespace {

class TagSeeker final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TagSeeker";
    float seen = 0;
    void onFrame() override {
        if (engine::GameObject* target = scene().findWithTag("target")) seen += target->position().x;
        gameObject().translate({0.001f, 0, 0});
    }
};

// A headless engine over a generated scene of `count` objects.
struct Bench {
    explicit Bench(int count, bool seekers) : quiet([] { return 0.0; }) {
        registry.add<TagSeeker>();
        std::string objects;
        for (int i = 0; i < count; ++i) {
            if (i) objects += ",";
            std::string tag = i == count - 1 ? "target" : "t" + std::to_string(i % 17);
            objects += R"({"name": "o)" + std::to_string(i) + R"(", "tag": ")" + tag + R"(", "position": [)" +
                       std::to_string(i % 40) + R"(, 0, 10])";
            if (seekers) objects += R"(, "components": [{"type": "TagSeeker"}])";
            objects += "}";
        }
        std::string doc = R"({"game": {"startScene": "B"}, "scene": {"name": "B", "index": 0, "objects": [)" +
                          objects + "]}}";
        std::vector<engine::AssetProblem> problems;
        assets = engine::AssetLibrary::fromDocuments({{"bench.json", doc}}, problems);
        engineInstance = std::make_unique<engine::Engine>(assets, registry, quiet.services());
        engineInstance->boot();
    }
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    bench_support::QuietServices quiet;
    std::unique_ptr<engine::Engine> engineInstance;
};

void FrameStep(benchmark::State& state) {
    Bench bench(int(state.range(0)), true);
    for (int i = 0; i < 10; ++i) bench.engineInstance->step(1.0 / 60);  // past the first frames
    long long before = bench_support::heapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        bench.engineInstance->step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench_support::heapAllocations() - before) / double(frames);
}
BENCHMARK(FrameStep)->Arg(200);

void FindWithTag(benchmark::State& state) {
    Bench bench(int(state.range(0)), false);
    engine::Scene& scene = bench.engineInstance->scene();
    for (auto _ : state) benchmark::DoNotOptimize(scene.findWithTag("target"));
}

void LinearScan(benchmark::State& state) {
    Bench bench(int(state.range(0)), false);
    engine::Scene& scene = bench.engineInstance->scene();
    for (auto _ : state) {
        engine::GameObject* found = nullptr;
        for (const auto& o : scene.objects()) {
            if (o->tag() == "target" && o->activeInHierarchy()) {
                found = o.get();
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(FindWithTag)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(LinearScan)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
