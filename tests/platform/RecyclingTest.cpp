// Objects made again and again from one template (a label redrawn in every
// frame, effects, passing vehicles) reuse the memory of their destroyed
// predecessors. To the game each is still a new object: a later creation
// number, its creation and start steps, the template's values.
#include "support/Probes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

engine::ComponentRegistry probeRegistry() {
    engine::ComponentRegistry registry;
    registry.add<Probe>();
    return registry;
}

const char* kWorld = R"({"game": {"startScene": "S"},
  "scene": {"name": "S", "index": 0, "objects": [{"name": "Holder"}]},
  "templates": {"kid": {"name": "Kid", "tag": "k", "position": [1, 2, 3],
                        "components": [{"type": "Probe", "id": "kid", "logFrames": false}]},
                "twin": {"name": "Twin of the kid", "tag": "t", "position": [4, 5, 6],
                         "components": [{"type": "Probe", "id": "the twin, with a long id", "logFrames": false}]}}})";

struct RecyclingWorld : TestWorld {
    RecyclingWorld() : TestWorld({{"w.json", kWorld}}, probeRegistry()) { engine->boot(); }
    engine::GameObject& make(const char* name) {
        return scene().instantiate(engine::TemplateRef(engine->assets().findTemplate(name)));
    }
    engine::GameObject& makeKid() { return make("kid"); }
    long count(const std::string& line) const {
        return long(std::count(events.log.begin(), events.log.end(), line));
    }
};

TEST(Recycling, AnInstanceMadeAgainIsANewObjectWithTheTemplatesValues) {
    RecyclingWorld world;
    engine::GameObject& first = world.makeKid();
    const std::uint64_t firstNumber = first.creationNumber();
    first.setLocalPosition({9, 9, 9});
    first.component<Probe>().spawnAtFrame = 7;
    world.frames(2);
    ASSERT_EQ(first.component<Probe>().frame, 2);
    engine::ObjectRef oldHandle(&first);
    world.scene().destroy(first);
    world.frames(1);

    engine::GameObject& second = world.makeKid();
    EXPECT_EQ(&second, &first) << "the destroyed instance's memory is used again";
    EXPECT_EQ(oldHandle.get(), nullptr) << "a handle to the old object does not reach the new one";
    EXPECT_GT(second.creationNumber(), firstNumber);
    EXPECT_EQ(second.localPosition().x, 1);
    EXPECT_EQ(second.localPosition().z, 3);
    EXPECT_EQ(world.scene().findWithTag("k"), &second);
    const Probe& probe = second.component<Probe>();
    EXPECT_EQ(probe.id, "kid");
    EXPECT_EQ(probe.spawnAtFrame, 0) << "fields start from the template and the defaults again";
    EXPECT_EQ(probe.frame, 0);
    EXPECT_EQ(world.count("create kid"), 2);
    EXPECT_EQ(world.count("destroy kid"), 1);
    world.frames(1);
    EXPECT_EQ(world.count("start kid"), 2);
    EXPECT_EQ(second.component<Probe>().frame, 1);
}

TEST(Recycling, AnInstanceTheGameChangedInShapeIsNotReused) {
    RecyclingWorld world;
    engine::GameObject& first = world.makeKid();
    world.scene().createObject("Extra", "", &first);
    world.scene().destroy(first);
    world.frames(1);
    engine::GameObject& second = world.makeKid();
    EXPECT_TRUE(second.children().empty());
    EXPECT_EQ(world.scene().findByName("Extra"), nullptr);
}

TEST(Recycling, TemplatesOfTheSameComponentsShareTheirInstancesMemory) {
    RecyclingWorld world;
    engine::GameObject& twin = world.make("twin");
    world.scene().destroy(twin);
    world.frames(1);
    engine::GameObject& kid = world.makeKid();  // the kid's first instance is built from the assets
    world.scene().destroy(kid);
    world.frames(1);

    engine::GameObject& second = world.make("twin");
    EXPECT_EQ(&second, &kid) << "the kid's memory makes the twin";
    EXPECT_EQ(second.name(), "Twin of the kid");
    EXPECT_EQ(world.scene().findByName("Twin of the kid"), &second);
    EXPECT_EQ(world.scene().findByName("Kid"), nullptr);
    EXPECT_EQ(world.scene().findWithTag("t"), &second);
    EXPECT_EQ(world.scene().findWithTag("k"), nullptr);
    EXPECT_EQ(second.localPosition().y, 5);
    EXPECT_EQ(second.component<Probe>().id, "the twin, with a long id");
    world.frames(1);
    EXPECT_EQ(world.count("start the twin, with a long id"), 2);

    // And back: the twin's memory makes a kid with the kid's values.
    world.scene().destroy(second);
    world.frames(1);
    engine::GameObject& third = world.makeKid();
    EXPECT_EQ(&third, &kid);
    EXPECT_EQ(third.name(), "Kid");
    EXPECT_EQ(world.scene().findWithTag("k"), &third);
    EXPECT_EQ(world.scene().findByName("Twin of the kid"), nullptr);
    EXPECT_EQ(third.component<Probe>().id, "kid");
}

TEST(ActiveInHierarchy, FollowsTheParentsWhereverTheObjectGoes) {
    RecyclingWorld world;
    engine::Scene& scene = world.scene();
    engine::GameObject& off = scene.createObject("Off");
    off.setActive(false);
    engine::GameObject& child = scene.createObject("Child", "c");
    engine::GameObject& grandchild = scene.createObject("Grandchild", "g", &child);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    child.setParent(&off, false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_EQ(scene.findWithTag("g"), nullptr);

    off.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_EQ(scene.findWithTag("g"), &grandchild);

    child.setActive(false);
    child.setParent(nullptr, false);
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "its own parent is still off";
    child.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
}

}  // namespace
