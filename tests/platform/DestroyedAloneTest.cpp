// An object destroyed on its own in a frame (a label redrawn in every frame,
// an effect) leaves the scene's lists by itself at the end of the frame,
// without the sweep that several objects destroyed together take. Every case
// below ends as it ends when another object, far from it, goes in the same
// frame: the same objects in the same order, the same lookups, and the same
// steps in the frames after, an instance of a template made again among them.
#include "support/CaseNames.h"
#include "support/Probes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

const char* kAloneWorld = R"({"game": {"startScene": "S"},
  "scene": {"name": "S", "index": 0, "objects": [
    {"name": "Far"},
    {"name": "Holder", "children": [
      {"name": "A", "tag": "k", "components": [{"type": "Probe", "id": "a"}]},
      {"name": "B", "tag": "k", "components": [{"type": "Probe", "id": "b"}]},
      {"name": "C", "components": [{"type": "Probe", "id": "c"}]}]},
    {"name": "Bare", "tag": "k"},
    {"name": "Spawner", "components": [{"type": "Probe", "id": "spawner", "logFrames": false}]},
    {"name": "D", "components": [{"type": "Probe", "id": "d"}]}]},
  "templates": {"kid": {"name": "Kid", "tag": "kid", "components": [{"type": "Probe", "id": "kid"}]}}})";

using AloneAct = std::function<void(TestWorld&)>;

struct AloneCase {
    const char* what;
    AloneAct before;  // in the frames before the one at whose end it goes
    AloneAct destroy;
};

void PrintTo(const AloneCase& c, std::ostream* os) { *os << c.what; }

engine::GameObject& makeAloneKid(TestWorld& w) {
    return w.scene().instantiate(engine::TemplateRef(w.engine->assets().findTemplate("kid")));
}

// What the game can see of the scene, Far left out.
std::vector<std::string> seenAfter(TestWorld& w) {
    engine::Scene& scene = w.scene();
    std::vector<std::string> lines;
    std::string objects = "objects:";
    for (const auto& o : scene.objects())
        if (o->name() != "Far") objects += " " + o->name();
    lines.push_back(objects);
    std::string children = "children of Holder:";
    for (const engine::GameObject* child : scene.objectNamed("Holder").children()) children += " " + child->name();
    lines.push_back(children);
    for (const char* name : {"A", "B", "C", "D", "Kid", "Bare"})
        lines.push_back(std::string(name) + (scene.findByName(name) ? " is there" : " is gone"));
    for (const char* tag : {"k", "kid"}) {
        const engine::GameObject* found = scene.findWithTag(tag);
        lines.push_back(std::string("tag ") + tag + ": " + (found ? found->name() : "none"));
    }
    const std::size_t logged = w.events.log.size();
    w.frames(1);
    lines.push_back("a kid made again, number " + std::to_string(makeAloneKid(w).creationNumber()));
    w.frames(1);
    for (std::size_t i = logged; i < w.events.log.size(); ++i) lines.push_back(w.events.log[i]);
    return lines;
}

std::vector<std::string> runAlone(const AloneCase& c, bool farGoesToo) {
    engine::ComponentRegistry registry;
    registry.add<Probe>();
    TestWorld w({{"w.json", kAloneWorld}}, std::move(registry));
    w.engine->boot();
    if (c.before) c.before(w);
    w.frames(1);
    const std::size_t logged = w.events.log.size();
    if (farGoesToo) w.scene().destroy(w.scene().objectNamed("Far"));
    c.destroy(w);
    w.frames(1);
    std::vector<std::string> lines(w.events.log.begin() + long(logged), w.events.log.end());
    for (const std::string& line : seenAfter(w)) lines.push_back(line);
    EXPECT_TRUE(w.events.faults.empty()) << w.events.faults.front();
    return lines;
}

class DestroyedAlone : public testing::TestWithParam<AloneCase> {};

TEST_P(DestroyedAlone, LeavesTheSceneAsWithOthers) {
    const std::vector<std::string> alone = runAlone(GetParam(), false);
    const std::vector<std::string> withFar = runAlone(GetParam(), true);
    EXPECT_EQ(alone, withFar);
}

void destroyAloneNamed(TestWorld& w, const char* name) { w.scene().destroy(w.scene().objectNamed(name)); }

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfObject, DestroyedAlone,
    testing::Values(
        AloneCase{"the first of its parent's children", nullptr, [](TestWorld& w) { destroyAloneNamed(w, "A"); }},
        AloneCase{"a child in the middle", nullptr, [](TestWorld& w) { destroyAloneNamed(w, "B"); }},
        AloneCase{"the last child", nullptr, [](TestWorld& w) { destroyAloneNamed(w, "C"); }},
        AloneCase{"a root with a frame step", nullptr, [](TestWorld& w) { destroyAloneNamed(w, "D"); }},
        AloneCase{"an object without components", nullptr, [](TestWorld& w) { destroyAloneNamed(w, "Bare"); }},
        AloneCase{"an object switched off", [](TestWorld& w) { w.scene().objectNamed("B").setActive(false); },
                  [](TestWorld& w) { destroyAloneNamed(w, "B"); }},
        AloneCase{"a template's instance, which is kept", [](TestWorld& w) { makeAloneKid(w); },
                  [](TestWorld& w) { destroyAloneNamed(w, "Kid"); }},
        AloneCase{"an instance made in its frame, its start step still waiting", nullptr,
                  [](TestWorld& w) {
                      auto& spawner = w.scene().objectNamed("Spawner").component<Probe>();
                      spawner.spawn = engine::TemplateRef(w.engine->assets().findTemplate("kid"));
                      // Its next frame step is its first again: it makes a kid
                      // and destroys it at once.
                      spawner.frame = 0;
                      spawner.spawnAtFrame = 1;
                      spawner.destroyTagAtFrame = "kid";
                  }},
        AloneCase{"an instance under a parent", nullptr,
                  [](TestWorld& w) {
                      engine::GameObject& kid = makeAloneKid(w);
                      kid.setParent(&w.scene().objectNamed("Holder"), false);
                      w.scene().destroy(kid);
                  }}),
    testing_support::caseName<AloneCase>);

}  // namespace
