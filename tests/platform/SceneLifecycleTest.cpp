// The lifecycle rules the game relies on: creation before start before frame
// steps, the early component first, newcomers in the middle of a frame,
// destruction at the end of the frame, tags in creation order.
#include "support/Probes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::EarlyProbe;
using testing_support::Probe;
using testing_support::TestWorld;

namespace {

// Both probe types are registered, the early one with order -100; a lower number comes first.
// Tests that need another type add it to their own copy.
engine::ComponentRegistry lifecycleRegistry() {
    engine::ComponentRegistry registry;
    registry.add<Probe>();
    registry.add<EarlyProbe>(-100);
    return registry;
}

// Joins the pieces into one document as plain text, so objects must be a JSON array and templates
// a JSON object. The start scene and the scene's name must agree for boot to find it.
std::string scene(const std::string& objects, const std::string& templates = "{}") {
    return R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": )" + objects +
           R"(}, "templates": )" + templates + "}";
}

// Gives the first place of the line, or -1. As -1 is smaller than any place, a test that expects a
// line to come earlier must first check that it exists.
std::ptrdiff_t indexOf(const std::vector<std::string>& log, const std::string& line) {
    auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? -1 : it - log.begin();
}

TEST(SceneLifecycle, CreationThenStartThenFramesWithTheEarlyComponentFirst) {
    TestWorld world({{"s.json", scene(R"([
        {"name": "A", "components": [{"type": "Probe", "id": "a"}]},
        {"name": "B", "components": [{"type": "EarlyProbe", "id": "b"}]},
        {"name": "C", "components": [{"type": "Probe", "id": "c"}]}])")}},
                    lifecycleRegistry());
    world.engine->boot();
    world.frames(1);
    const auto& log = world.events.log;
    // Three probes with a create, a start and a frame line each make nine. The test stops here on
    // another count, because the lines below index the log directly.
    ASSERT_EQ(log.size(), 9u) << testing::PrintToString(log);
    // The second object in the scene comes first, as its type has the early order; a and c keep
    // the scene's order.
    EXPECT_EQ(log[0], "create b");
    EXPECT_EQ(log[1], "create a");
    EXPECT_EQ(log[2], "create c");
    // Finding the prefix at position 0 means the line starts with it. Only the phases are fixed
    // here: every start comes before every frame line, whichever probe it belongs to.
    for (int i = 3; i < 6; ++i) EXPECT_EQ(log[std::size_t(i)].rfind("start ", 0), 0u) << log[std::size_t(i)];
    for (int i = 6; i < 9; ++i) EXPECT_EQ(log[std::size_t(i)].rfind("frame ", 0), 0u) << log[std::size_t(i)];
}

TEST(SceneLifecycle, AComponentMadeMidFrameIsCreatedAtOnceAndStartsBeforeItsFirstFrame) {
    TestWorld world({{"s.json", scene(R"([{"name": "Maker", "components": [
                                          {"type": "Probe", "id": "maker", "spawn": "kid", "spawnAtFrame": 2}]}])",
                                      R"({"kid": {"name": "Kid", "components": [{"type": "Probe", "id": "kid"}]}})")}},
                    lifecycleRegistry());
    world.engine->boot();
    world.frames(3);
    const auto& log = world.events.log;
    auto created = indexOf(log, "create kid");
    auto spawned = indexOf(log, "spawned by maker");
    // Without this a missing line, at -1, would pass the comparison below.
    ASSERT_GE(created, 0);
    EXPECT_LT(created, spawned) << "the creation step runs inside instantiate";
    // Frame 2 must not step the newcomer; frame 3 starts it, then steps it.
    auto started = indexOf(log, "start kid");
    auto firstFrame = indexOf(log, "frame kid");
    EXPECT_GT(started, spawned);
    EXPECT_GT(firstFrame, started);
    // Three frames ran and the newcomer was made in the second, so a count of 2 would mean it was
    // stepped in the frame that made it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame kid"), 1);
}

TEST(SceneLifecycle, ADestroyedObjectIsFoundByTagUntilTheEndOfItsFrame) {
    TestWorld world({{"s.json", scene(R"([
        {"name": "Victim", "tag": "x", "components": [{"type": "Probe", "id": "victim", "logFrames": false}]},
        {"name": "Killer", "components": [{"type": "Probe", "id": "killer", "logFrames": false, "destroyTagAtFrame": "x"}]}])")}},
                    lifecycleRegistry());
    world.engine->boot();
    // Taken while the object still lives, so that the check after the step shows what a reference
    // held across the destruction gives.
    engine::ObjectRef victim(&world.named("Victim"));
    world.engine->step(1.0 / 60);
    // The frame is over: the object went at its end, and its reference knows.
    EXPECT_EQ(world.scene().findWithTag("x"), nullptr);
    EXPECT_EQ(victim.get(), nullptr);
    EXPECT_NE(indexOf(world.events.log, "destroy victim"), -1);
}

TEST(SceneLifecycle, DestructionWaitsForTheEndOfTheFrame) {
    TestWorld world({{"s.json", scene(R"([{"name": "V", "tag": "x"}])")}}, lifecycleRegistry());
    world.engine->boot();
    engine::GameObject& v = world.named("V");
    // Called between frames, so the object has to last until the end of the next one. Both lookups
    // must find it until then.
    world.scene().destroy(v);
    EXPECT_EQ(world.scene().findWithTag("x"), &v) << "still there in the same frame";
    EXPECT_EQ(world.scene().findByName("V"), &v);
    // From here on v refers to an object that is gone, so the checks below only use lookups.
    world.frames(1);
    EXPECT_EQ(world.scene().findWithTag("x"), nullptr);
    EXPECT_EQ(world.scene().findByName("V"), nullptr);
}

TEST(SceneLifecycle, FirstActiveByTagFollowsCreationOrderAndSkipsInactiveObjects) {
    TestWorld world({{"s.json", scene(R"([
        {"name": "Off", "tag": "t", "active": false},
        {"name": "Parent", "active": false, "children": [{"name": "UnderOff", "tag": "t"}]},
        {"name": "First", "tag": "t"},
        {"name": "Second", "tag": "t"}])")}},
                    lifecycleRegistry());
    world.engine->boot();
    engine::Scene& s = world.scene();
    // Off is inactive itself and UnderOff through its parent. Both come earlier in the scene, so
    // the search must skip them to reach First.
    EXPECT_EQ(s.findWithTag("t")->name(), "First");
    s.findByName("First")->setActive(false);
    EXPECT_EQ(s.findWithTag("t")->name(), "Second");
    s.findByName("Off")->setActive(true);
    // Off was created before the others and wins as soon as it is active: the order is that of
    // creation, not of activation.
    EXPECT_EQ(s.findWithTag("t")->name(), "Off");
    EXPECT_EQ(s.findByName("UnderOff")->name(), "UnderOff") << "found by name even when inactive";
    EXPECT_EQ(s.findWithTag("nothing"), nullptr);
}

TEST(SceneLifecycle, AnInactiveObjectIsCreatedWhenFirstActivated) {
    TestWorld world({{"s.json", scene(R"([{"name": "Sleeper", "active": false, "components": [
                                          {"type": "Probe", "id": "sleeper", "logFrames": false}]}])")}},
                    lifecycleRegistry());
    world.engine->boot();
    world.frames(2);
    // Two whole frames pass first, to show that frames alone don't create the components of an
    // inactive object.
    EXPECT_EQ(indexOf(world.events.log, "create sleeper"), -1);
    world.named("Sleeper").setActive(true);
    // No frame has run since the activation, so the creation step must happen inside setActive.
    // The start step waits for the next frame.
    EXPECT_NE(indexOf(world.events.log, "create sleeper"), -1);
    world.frames(1);
    EXPECT_NE(indexOf(world.events.log, "start sleeper"), -1);
}

TEST(SceneLifecycle, InstantiatingUnderAParentKeepsTheTemplatesLocalPlacement) {
    TestWorld world({{"s.json", scene(R"([{"name": "Panel", "position": [10, 20, 5], "scale": [2, 2, 1]}])",
                                      R"({"pin": {"name": "Pin", "position": [1, 2, 3], "scale": [0.5, 0.5, 1]}})")}},
                    lifecycleRegistry());
    world.engine->boot();
    engine::TemplateRef pin(world.engine->assets().findTemplate("pin"));
    engine::GameObject& under = world.scene().instantiate(pin, world.named("Panel"));
    EXPECT_EQ(under.parent(), &world.named("Panel"));
    EXPECT_EQ(under.localPosition(), (engine::Vec3{1, 2, 3}));
    // The local position is scaled by the parent and then moved: 10 + 2 * 1 = 12, 20 + 2 * 2 = 24,
    // 5 + 1 * 3 = 8. Likewise the scale of 0.5 under 2 gives 1.
    EXPECT_EQ(under.position(), (engine::Vec3{12, 24, 8}));
    EXPECT_EQ(under.worldScale(), (engine::Vec3{1, 1, 1}));

    // A given position replaces the template's own, but its scale stays. Without a position, as
    // further down, the template's is used.
    engine::GameObject& placed = world.scene().instantiate(pin, engine::Vec3{-3, 4, 30});
    EXPECT_EQ(placed.position(), (engine::Vec3{-3, 4, 30}));
    EXPECT_EQ(placed.localScale(), (engine::Vec3{0.5f, 0.5f, 1}));

    engine::GameObject& atHome = world.scene().instantiate(pin);
    EXPECT_EQ(atHome.position(), (engine::Vec3{1, 2, 3}));

    // Setting a world position under a scaled parent, and moving along own axes.
    under.setPosition({0, 0, 0});
    // The parent's placement is undone: (0 - 10) / 2 = -5, (0 - 20) / 2 = -10 and (0 - 5) / 1 =
    // -5.
    EXPECT_EQ(under.localPosition(), (engine::Vec3{-5, -10, -5}));
    under.translate({2, 0, 0});
    // The step of 2 is not doubled by the panel's scale: the object moves by 2 in the world.
    EXPECT_EQ(under.position(), (engine::Vec3{2, 0, 0}));
}

// Uses a reference that the scene leaves empty, so its frame step fails each time.
class Fragile final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Fragile";
    engine::ObjectRef nothing;
    void onFrame() override { nothing->setActive(false); }
};

TEST(SceneLifecycle, AMissingReferenceIsReportedAndTheFrameGoesOn) {
    engine::ComponentRegistry registry = lifecycleRegistry();
    registry.add<Fragile>();
    TestWorld world({{"s.json", scene(R"([{"name": "F", "components": [{"type": "Fragile"}]},
                                          {"name": "P", "components": [{"type": "Probe", "id": "p"}]}])")}},
                    std::move(registry));
    world.engine->boot();
    world.frames(2);
    // P comes after the failing object in the scene, so its two frame lines show that the rest of
    // each frame still ran.
    EXPECT_EQ(std::count(world.events.log.begin(), world.events.log.end(), "frame p"), 2);
    // One fault for each of the two frames: the component isn't switched off after its first
    // failure.
    ASSERT_EQ(world.events.faults.size(), 2u);
    EXPECT_NE(world.events.faults[0].find("Fragile on \"F\""), std::string::npos) << world.events.faults[0];
}

TEST(SceneLifecycle, AReferenceFollowsItsObjectWhileItLivesHoweverTheSlotsChange) {
    // Each case changes the world between taking the references and checking them. The lambdas
    // capture nothing, which lets them be plain function pointers.
    struct Case {
        const char* what;
        // Whatever happens to the object after the references to it are taken;
        // it tells whether the object is still there.
        bool (*then)(TestWorld&, engine::GameObject&);
    };
    const Case cases[] = {
        {"left alone", [](TestWorld& w, engine::GameObject&) { return w.frames(1), true; }},
        {"many objects made after it", [](TestWorld& w, engine::GameObject&) {
             // Enough objects to make the storage grow. The target must keep its address, as the
             // checks compare pointers.
             for (int i = 0; i < 300; ++i) w.scene().createObject("filler");
             return true;
         }},
        {"destroyed, before the end of the frame", [](TestWorld& w, engine::GameObject& o) {
             w.scene().destroy(o);
             return true;
         }},
        {"destroyed", [](TestWorld& w, engine::GameObject& o) { return w.scene().destroy(o), w.frames(1), false; }},
        {"destroyed, its slot given to a newcomer", [](TestWorld& w, engine::GameObject& o) {
             w.scene().destroy(o);
             w.frames(1);
             engine::GameObject& newcomer = w.scene().createObject("newcomer");
             // The component's place gets a new owner too. A reference that remembered only a slot
             // would now find the newcomer instead of nothing.
             w.scene().addComponent<Probe>(newcomer);
             return false;
         }},
        {"destroyed, then many objects made", [](TestWorld& w, engine::GameObject& o) {
             w.scene().destroy(o);
             w.frames(1);
             for (int i = 0; i < 300; ++i) w.scene().createObject("filler");
             return false;
         }},
    };
    for (const Case& c : cases) {
        TestWorld world({{"s.json", scene(R"([{"name": "T", "components": [{"type": "Probe", "id": "t"}]}])")}},
                        lifecycleRegistry());
        world.engine->boot();
        engine::GameObject& target = world.named("T");
        Probe& probe = target.component<Probe>();
        const engine::ObjectRef object(&target);
        const engine::ComponentRef<Probe> component(&probe);
        const bool there = c.then(world, target);
        // Neither a moved object nor a newcomer in its place may pass: the result has to be the
        // very same address, or null.
        EXPECT_EQ(object.get(), there ? &target : nullptr) << c.what;
        EXPECT_EQ(component.get(), there ? &probe : nullptr) << c.what;
        if (there) {
            EXPECT_EQ(&*component, &probe) << c.what;
        } else {
            // While get answers null for a lost object, dereferencing must throw, which is how a
            // failing component can be reported without ending the frame.
            EXPECT_THROW(*component, engine::MissingObject) << c.what;
            EXPECT_THROW(*object, engine::MissingObject) << c.what;
        }
    }
    // A reference that was never set behaves like one whose object has gone.
    const engine::ComponentRef<Probe> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_THROW(*empty, engine::MissingObject);
}

}  // namespace
