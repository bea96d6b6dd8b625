// Timed routines, delayed and repeating calls: when they run, and that they
// end with their object and with their scene.
#include "platform/FieldBinding.h"
#include "support/Probes.h"
#include "support/Script.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using testing_support::TestWorld;

namespace {

// Plays out one kind of wait per scene, picked by its bound fields: repeat comes first, then
// waitOneFrame, and waitSeconds counts only when both are false. Each line it logs ends in the
// clock's frame number, so a test can state the exact frame in which something ran.
class Clockwork final : public engine::Component {
public:
    // Scene documents name the component by this string in "type", so a change here must be made
    // in the test cases too.
    static constexpr std::string_view kTypeName = "Clockwork";
    double waitSeconds = 2;
    bool waitOneFrame = false;
    bool repeat = false;
    void bind(engine::Binder& b) override {
        b.field("waitSeconds", waitSeconds);
        b.field("waitOneFrame", waitOneFrame);
        b.field("repeat", repeat);
        // The name is the link to onStart, which asks for the repeating call by the string "Ring"
        // and not by a function.
        b.operation("Ring", [this] { log("ring " + std::to_string(scene().clock().frame)); });
    }
    void onStart() override {
        // The first number is the delay before the first call, the second the gap between calls.
        // In this branch no routine starts, so a repeating Clockwork logs neither "before" nor
        // "after".
        if (repeat) invokeRepeating("Ring", 1, 1.5);
        else startRoutine(wait());
    }
    // The part up to co_await runs in the frame that starts the routine, the rest in the frame
    // that resumes it. The clock is read anew after the wait: a frame number kept from before
    // would log the start twice.
    engine::Routine wait() {
        log("before " + std::to_string(scene().clock().frame));
        if (waitOneFrame) co_await engine::nextFrame();
        else co_await engine::seconds(waitSeconds);
        log("after " + std::to_string(scene().clock().frame));
    }
};

// Builds a fresh registry for each world. Clockwork serves the parameterized waits, Probe the
// tests that call operations on an object by hand.
engine::ComponentRegistry timingRegistry() {
    engine::ComponentRegistry r;
    r.add<Clockwork>();
    r.add<testing_support::Probe>();
    return r;
}

// Wraps one component in the smallest game that boots: start scene "S" with a single object "W",
// the name the tests look up. The argument is pasted in as it stands, so it must be a complete
// JSON object.
std::string oneObject(const std::string& component) {
    return R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": [
               {"name": "W", "components": [)" + component + R"(]}]},
               "templates": {}})";
}

// framesToRun has to reach past the last expected line but stop short of the next one. The
// repeating case runs 241 frames: the ring of frame 240 is in, and the following one, due in frame
// 330, is not.
struct WaitCase {
    const char* component;
    int framesToRun;
    std::vector<std::string> log;
};

class Waits : public testing::TestWithParam<WaitCase> {};

// The whole log is compared, so a line too many, a missing one or a wrong order fails as surely as
// a wrong frame number.
TEST_P(Waits, ResumeInTheFrameTheyAreDue) {
    TestWorld world({{"s.json", oneObject(GetParam().component)}}, timingRegistry());
    world.engine->boot();
    world.frames(GetParam().framesToRun);
    EXPECT_EQ(world.events.log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, Waits,
    testing::Values(
        // Started on start (frame 0, t = 0): two seconds at 60 frames a second is frame 120.
        WaitCase{R"({"type": "Clockwork", "waitSeconds": 2})", 121, {"before 0", "after 120"}},
        // A wait of no time still waits for the next frame.
        WaitCase{R"({"type": "Clockwork", "waitSeconds": 0})", 3, {"before 0", "after 1"}},
        WaitCase{R"({"type": "Clockwork", "waitOneFrame": true})", 3, {"before 0", "after 1"}},
        // A repeating call: first after 1 s (frame 60), then every 1.5 s (frames 150, 240).
        WaitCase{R"({"type": "Clockwork", "repeat": true})", 241, {"ring 60", "ring 150", "ring 240"}}));

// Starts a routine and a delayed call on one object, destroys the object while both are pending,
// then runs well past the time at which they would have logged.
TEST(Timing, RoutinesAndCallsEndWithTheirObject) {
    TestWorld world({{"s.json", oneObject(R"({"type": "Probe", "id": "p", "logFrames": false})")}}, timingRegistry());
    world.engine->boot();
    auto& probe = world.named("W").component<testing_support::Probe>();
    ASSERT_TRUE(engine::callOperation(probe, "WaitThenLog"));
    // Due after one second, about frame 60, so it is still pending when the object goes after 30
    // frames.
    world.scene().calls().add(probe, "Ping", 1, 0);
    world.frames(30);
    // The probe reference must not be used from here on, since its object is being destroyed. The
    // checks below read only the world's log and the scene.
    world.scene().destroy(world.named("W"));
    // Together with the first 30 frames this makes two seconds of game time, so a call or routine
    // that had outlived its object would have logged by now.
    world.frames(90);
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "waited p"), 0);
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "ping p"), 0);
    // An empty log alone could also mean a routine that is stuck but still held. The size shows
    // that the scene has let go of it.
    EXPECT_EQ(world.scene().routines().size(), 0u);
}

TEST(Timing, RoutinesAndCallsEndWithTheirScene) {
    std::string doc = R"({"game": {"startScene": "S"},
        "scene": {"name": "S", "index": 0, "objects": [{"name": "W", "components": [{"type": "Probe", "id": "p", "logFrames": false}]}]},
        "templates": {}})";
    // Only the first document has a "game" part. This one adds just a scene, reached through its
    // index 1.
    std::string other = R"({"scene": {"name": "T", "index": 1, "objects": []}})";
    TestWorld world({{"s.json", doc}, {"t.json", other}}, timingRegistry());
    world.engine->boot();
    auto& probe = world.named("W").component<testing_support::Probe>();
    engine::callOperation(probe, "WaitThenLog");
    world.scene().calls().add(probe, "Ping", 1, 0);
    // Asked for before any frame has run, so both the routine and the call are still waiting when
    // scene S goes.
    world.engine->loadScene(1);
    world.frames(120);
    // The scene is fetched from the world again, because the one the probe lived in has been
    // replaced.
    EXPECT_EQ(world.scene().name(), "T");
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "waited p"), 0);
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "ping p"), 0);
    // Exactly one: the probe is told of its end when the scene changes, and is not told twice.
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "destroy p"), 1);
}

// Follows two counters through the routine's life: inUse for frames held by live routines, kept
// for released ones waiting for reuse. They go from 1 and 0 to 0 and 1 when the first routine
// ends, and finish at two kept after two have run side by side.
TEST(Timing, ARoutineStartedAgainReusesTheFrameOfOneThatEnded) {
    TestWorld world({{"s.json", oneObject(R"({"type": "Probe", "id": "p", "logFrames": false})")}}, timingRegistry());
    world.engine->boot();
    auto& probe = world.named("W").component<testing_support::Probe>();
    // A reference, so each check below reads the current counts. It holds as long as the scene
    // does, and this test never changes scene.
    const engine::RoutineMemory& memory = world.scene().routines().memory();
    ASSERT_TRUE(engine::callOperation(probe, "WaitThenLog"));
    EXPECT_EQ(memory.inUse(), 1u) << "a component's routine takes its frame from its scene";
    world.frames(61);
    ASSERT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "waited p"), 1);
    EXPECT_EQ(memory.inUse(), 0u);
    EXPECT_EQ(memory.kept(), 1u);
    // Started again (and once more while it waits): the kept frame serves
    // the first, a new one the second.
    engine::callOperation(probe, "WaitThenLog");
    EXPECT_EQ(memory.kept(), 0u);
    engine::callOperation(probe, "WaitThenLog");
    EXPECT_EQ(memory.inUse(), 2u);
    world.frames(61);
    // One line from the first run and two from the overlapping pair.
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "waited p"), 3);
    EXPECT_EQ(memory.kept(), 2u);
}

TEST(RoutineMemory, KeepsFramesBySizeAndSendsLargeOnesAndOrphansToTheHeap) {
    engine::RoutineMemory memory;
    // Takes the memory as a pointer because it may be null: the orphan below has no memory behind
    // it and must still get a usable block.
    void* small = engine::RoutineMemory::allocate(&memory, 40);
    void* large = engine::RoutineMemory::allocate(&memory, 64 * 1024);
    void* orphan = engine::RoutineMemory::allocate(nullptr, 40);
    EXPECT_EQ(memory.inUse(), 1u) << "only the small frame is the memory's";
    // A coroutine frame can hold objects of any ordinary type, so a block must be aligned as plain
    // operator new would align it, wherever it came from.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
    // Writes to every byte asked for, so a block shorter than its request would be overrun here.
    std::fill_n(static_cast<char*>(large), 64 * 1024, 'x');
    // Release gets nothing but the pointer, so it has to learn from the block itself whether a
    // memory owns it. The three go back in another order than they were handed out.
    engine::RoutineMemory::release(large);
    engine::RoutineMemory::release(orphan);
    engine::RoutineMemory::release(small);
    EXPECT_EQ(memory.kept(), 1u);
    // A frame of the same size class comes back from the list; another
    // class does not take it.
    void* other = engine::RoutineMemory::allocate(&memory, 500);
    EXPECT_NE(other, small);
    // 30 bytes is less than the 40 first asked for but falls in the same size class, so the block
    // kept from the first request is handed out again.
    void* again = engine::RoutineMemory::allocate(&memory, 30);
    EXPECT_EQ(again, small);
    engine::RoutineMemory::release(other);
    engine::RoutineMemory::release(again);
    // One block from each of the two classes; neither pushes the other out.
    EXPECT_EQ(memory.kept(), 2u);
}

TEST(Timing, AsyncLoadIsDoneAFrameOrMoreLaterAndAnUnknownSceneNeverIs) {
    std::string first = R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": [{"name": "Old"}]}})";
    std::string second = R"({"scene": {"name": "T", "index": 1, "objects": [{"name": "New"}]}})";
    TestWorld world({{"s.json", first}, {"t.json", second}}, timingRegistry());
    world.engine->boot();
    auto load = world.engine->loadSceneAsync("T");
    // An unknown name still yields a handle that can be asked. It simply stays not done, and the
    // scene that was asked for first arrives undisturbed.
    auto lost = world.engine->loadSceneAsync("Nowhere");
    world.frames(1);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world.scene().name(), "S");
    world.frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.scene().name(), "T");
    EXPECT_NE(world.scene().findByName("New"), nullptr);
    EXPECT_FALSE(lost->isDone());
    // The names of the scenes in the order they came up. The unknown one leaves no entry.
    EXPECT_EQ(world.events.scenes, (std::vector<std::string>{"S", "T"}));
}

TEST(Timing, ADirectLoadReplacesTheSceneAtTheEndOfTheFrame) {
    std::string first = R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": []}})";
    std::string second = R"({"scene": {"name": "T", "index": 1, "objects": []}})";
    TestWorld world({{"s.json", first}, {"t.json", second}}, timingRegistry());
    world.engine->boot();
    // Only a request: the old scene stays current until a frame has run. The load in the
    // background above needs two frames, this one a single frame.
    world.engine->loadScene(1);
    EXPECT_EQ(world.scene().name(), "S");
    world.frames(1);
    EXPECT_EQ(world.scene().name(), "T");
}

// Two scene changes asked for between the same two frames (two quick taps):
// a direct load wins over one in the background; otherwise the first stands.
// Either way the game goes on without a fault.
struct TwoChanges {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* label;
    bool firstDirect;
    bool secondDirect;
    const char* arrives;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// TwoChanges. A failing case is then shown by its label instead of its raw bytes.
void PrintTo(const TwoChanges& c, std::ostream* os) { *os << c.label; }

class TwoSceneChanges : public ::testing::TestWithParam<TwoChanges> {};

TEST_P(TwoSceneChanges, OneSceneArrivesAndNothingIsReported) {
    std::string first = R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": []}})";
    std::string second = R"({"scene": {"name": "T", "index": 1, "objects": []}})";
    std::string third = R"({"scene": {"name": "U", "index": 2, "objects": []}})";
    TestWorld world({{"s.json", first}, {"t.json", second}, {"u.json", third}}, timingRegistry());
    world.engine->boot();
    // The direct load asks for T (index 1); the one in the background for U,
    // or T when it comes first.
    const TwoChanges& c = GetParam();
    // A direct load gives no handle, so the pointer of a direct request stays null. The checks at
    // the end test for that before they ask whether it is done.
    std::shared_ptr<engine::SceneLoad> firstLoad, secondLoad;
    if (c.firstDirect) world.engine->loadScene(1);
    else firstLoad = world.engine->loadSceneAsync("T");
    if (c.secondDirect) world.engine->loadScene(2);
    else secondLoad = world.engine->loadSceneAsync("U");
    world.frames(3);
    EXPECT_EQ(world.scene().name(), c.arrives);
    // Exactly one change after the start scene: the request that lost must not load later on
    // either.
    EXPECT_EQ(world.events.scenes, (std::vector<std::string>{"S", c.arrives}));
    // The message is evaluated only when the check fails, that is when there is a fault, so
    // front() is never called on an empty list.
    EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
    if (firstLoad) {
        EXPECT_EQ(firstLoad->isDone(), std::string(c.arrives) == "T");
    }
    if (secondLoad) {
        EXPECT_FALSE(secondLoad->isDone()) << "the later request is never loaded";
    }
}

// Of two direct loads the later one decides: scene 1 and then scene 2 ends in U. Of two in the
// background the earlier one does, and T arrives.
INSTANTIATE_TEST_SUITE_P(Timing, TwoSceneChanges,
                         ::testing::Values(TwoChanges{"BackgroundThenBackground", false, false, "T"},
                                           TwoChanges{"DirectThenBackground", true, false, "T"},
                                           TwoChanges{"BackgroundThenDirect", false, true, "U"},
                                           TwoChanges{"DirectThenDirect", true, true, "U"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// Starts waits at given frames and logs when each ends: "r:3:0.5" a routine
// started in frame 3 waiting half a second, "c:3:0.5" a delayed call, "f:3"
// a routine waiting a frame, "t:3:0.5:0.25" a routine that, once its wait is
// over, waits a quarter of a second more.
class Planner final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Planner";
    std::string plan;
    void bind(engine::Binder& b) override {
        b.field("plan", plan);
        b.operation("Ring", [this] { log("c " + std::to_string(scene().clock().frame)); });
    }
    void onFrame() override {
        // Parts left out of an entry come back empty: "r:1:2" has no fourth part, so second is
        // empty and no further wait follows.
        for (const auto& [kind, at, first, second] : testing_support::scriptEntries<4>(plan)) {
            if (std::stoull(at) != scene().clock().frame) continue;
            if (kind == "c") invoke("Ring", std::stod(first));
            else if (kind == "f") startRoutine(waitAFrame());
            else startRoutine(wait(kind, std::stod(first), second.empty() ? -1 : std::stod(second)));
        }
    }

private:
    // The kind is taken by value on purpose: the routine outlives the loop over the parsed plan,
    // so a reference to the entry's text would dangle after the first co_await.
    engine::Routine wait(std::string kind, double seconds, double more) {
        co_await engine::seconds(seconds);
        log(kind + " " + std::to_string(scene().clock().frame));
        // Any negative value means no second wait. Zero would still be one, and would end a frame
        // later.
        if (more < 0) co_return;
        co_await engine::seconds(more);
        log(kind + "+ " + std::to_string(scene().clock().frame));
    }
    engine::Routine waitAFrame() {
        co_await engine::nextFrame();
        log("f " + std::to_string(scene().clock().frame));
    }
};

// The frame in which a wait of some seconds begun in a frame is over, by the
// rule itself: the first later frame whose game time, summed frame by frame,
// has reached the wait's end (with the clock's slack).
std::uint64_t endOfWait(std::uint64_t startFrame, double seconds, double dt) {
    // Adds dt step by step instead of multiplying, so that it gathers the same rounding as a clock
    // that is summed frame by frame.
    double time = 0;
    for (std::uint64_t f = 1; f <= startFrame; ++f) time += dt;
    const double end = time + seconds;
    // Starts at the following frame, so a wait of zero seconds begun in frame 5 ends in frame 6.
    // The loop has no other exit than reaching the end, so dt must be positive.
    for (std::uint64_t f = startFrame + 1;; ++f) {
        time += dt;
        if (time + engine::kTimeSlack >= end) return f;
    }
}

TEST(Timing, WaitsOverlappingInOneSceneEachEndInTheFrameTheRuleGives) {
    struct Plan {
        const char* what;
        std::string plan;
        std::vector<std::pair<std::string, std::uint64_t>> ends;  // what logs and in which frame
    };
    const double dt = 1.0 / 60;
    const auto at = [&](std::uint64_t frame, double seconds) { return endOfWait(frame, seconds, dt); };
    // At 60 frames a second the first plan's waits end in frames 25, 26 and 121, the second's in
    // 31, 32 and 61. In the third, the wait of 0.2 s from frame 2 ends in frame 14 and its
    // follow-up of 0.3 s in frame 32.
    const std::vector<Plan> plans = {
        {"a long wait does not hide a shorter one begun later", "r:1:2;c:10:0.25;r:20:0.1",
         {{"c", at(10, 0.25)}, {"r", at(20, 0.1)}, {"r", at(1, 2)}}},
        {"a wait begun in the frame another ends", "r:1:0.5;c:31:0.5;f:31",
         {{"f", 32}, {"r", at(1, 0.5)}, {"c", at(31, 0.5)}}},
        {"a routine's second wait, and waits of no time", "t:2:0.2:0.3;c:5:0;r:5:0",
         {{"r", 6}, {"c", 6}, {"t", at(2, 0.2)}, {"t+", at(at(2, 0.2), 0.3)}}},
    };
    for (const Plan& p : plans) {
        engine::ComponentRegistry registry;
        registry.add<Planner>();
        TestWorld world({{"s.json", oneObject(R"({"type": "Planner", "plan": ")" + p.plan + R"("})")}},
                        std::move(registry));
        world.engine->boot();
        // Longer than the latest end in the plans, frame 121, so the lists of routines and calls
        // can be expected empty afterwards.
        world.frames(200);
        std::vector<std::pair<std::string, std::uint64_t>> logged;
        for (const std::string& line : world.events.log) {
            const auto space = line.find(' ');
            logged.emplace_back(line.substr(0, space), std::stoull(line.substr(space + 1)));
        }
        auto expected = p.ends;
        // Stable, so entries of one frame keep their written order. In the third plan both "r" and
        // "c" end in frame 6, and the routine is expected to log before the call.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        std::stable_sort(logged.begin(), logged.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_EQ(logged, expected) << p.what;
        EXPECT_EQ(world.scene().routines().size(), 0u) << p.what;
        EXPECT_EQ(world.scene().calls().size(), 0u) << p.what;
    }
}

}  // namespace
