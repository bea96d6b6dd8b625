// Objects made again and again from one template (a label redrawn in every
// frame, effects, passing vehicles) reuse the memory of their destroyed
// predecessors. To the game each is still a new object: a later creation
// number, its creation and start steps, the template's values.
#include "support/CaseNames.h"
#include "support/Probes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using testing_support::EarlyProbe;
using testing_support::Probe;
using testing_support::TestWorld;

namespace {

// A probe whose members are plain values: rebuilt in place by assignment.
class PlainProbe final : public Probe {
public:
    // The templates in both worlds name the component by this text in "type", so the two must
    // change together.
    static constexpr std::string_view kTypeName = "PlainProbe";
    static constexpr bool kPlainValues = true;
};

// Every component type named by a template in kWorld has to be added here before the world is
// loaded from it.
engine::ComponentRegistry probeRegistry() {
    engine::ComponentRegistry registry;
    registry.add<Probe>();
    registry.add<PlainProbe>();
    return registry;
}

// "kid" and "plainKid" differ only in the component's type, so one set of expectations serves
// both. "twin" has the same component type as "kid" but another name, tag, position and id, so
// that a value left over from one shows up in the other.
const char* kWorld = R"({"game": {"startScene": "S"},
  "scene": {"name": "S", "index": 0, "objects": [{"name": "Holder"}]},
  "templates": {"kid": {"name": "Kid", "tag": "k", "position": [1, 2, 3],
                        "components": [{"type": "Probe", "id": "kid", "logFrames": false}]},
                "twin": {"name": "Twin of the kid", "tag": "t", "position": [4, 5, 6],
                         "components": [{"type": "Probe", "id": "the twin, with a long id", "logFrames": false}]},
                "plainKid": {"name": "Kid", "tag": "k", "position": [1, 2, 3],
                             "components": [{"type": "PlainProbe", "id": "kid", "logFrames": false}]}}})";

// Boots the engine in its constructor, so a test can use scene() and make instances at once. Each
// test builds its own world and therefore starts with no destroyed instances and with a log of its
// own.
struct RecyclingWorld : TestWorld {
    RecyclingWorld() : TestWorld({{"w.json", kWorld}}, probeRegistry()) { engine->boot(); }
    // The reference is good only while the instance lives. After destroy and a frame the same
    // address may hold a later instance, so the tests then use an old reference only for its
    // address.
    engine::GameObject& make(const char* name) {
        return scene().instantiate(engine::TemplateRef(engine->assets().findTemplate(name)));
    }
    engine::GameObject& makeKid() { return make("kid"); }
    // Counts whole lines that match exactly, over everything logged since the world was made. The
    // numbers expected in the tests are therefore totals over all instances with that id, not
    // counts for the latest one.
    long count(const std::string& line) const {
        return long(std::count(events.log.begin(), events.log.end(), line));
    }
};

// The template of the kid, whose probe is rebuilt the long way or by assignment.
class RecyclingOf : public testing::TestWithParam<const char*> {};

// Makes an instance, changes it, destroys it and makes another from the same template, then checks
// identity, values and steps in turn. Both templates give their probe the id "kid", so the log
// lines are the same for either parameter.
TEST_P(RecyclingOf, AnInstanceMadeAgainIsANewObjectWithTheTemplatesValues) {
    RecyclingWorld world;
    engine::GameObject& first = world.make(GetParam());
    // Copied now, because once the memory is used again, reading the number through `first` would
    // give the second instance's.
    const std::uint64_t firstNumber = first.creationNumber();
    // The position and spawnAtFrame are set to values that neither the template nor the defaults
    // have, so anything left over is seen below: x would be 9 instead of 1, spawnAtFrame 7 instead
    // of 0.
    first.setLocalPosition({9, 9, 9});
    first.component<Probe>().spawnAtFrame = 7;
    world.frames(2);
    // Makes sure the counter really moved. Without this, finding 0 in the second instance would
    // prove nothing.
    ASSERT_EQ(first.component<Probe>().frame, 2);
    // Taken while the first instance lives. Since the second is expected at the same address, the
    // handle cannot tell the two apart by address alone.
    engine::ObjectRef oldHandle(&first);
    world.scene().destroy(first);
    world.frames(1);

    engine::GameObject& second = world.make(GetParam());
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
    // The creation step is taken within make itself, while the start step waits for the next
    // frame, which is run below.
    EXPECT_TRUE(probe.created());
    EXPECT_FALSE(probe.started());
    EXPECT_EQ(world.count("create kid"), 2);
    EXPECT_EQ(world.count("destroy kid"), 1);
    world.frames(1);
    // One start from each instance: the first had its own in the two frames above, the second in
    // the frame just run. That same frame also counts, so `frame` is already 1.
    EXPECT_EQ(world.count("start kid"), 2);
    EXPECT_EQ(second.component<Probe>().frame, 1);
    world.scene().destroy(second);
    world.frames(1);
    EXPECT_EQ(world.count("destroy kid"), 2);
}

INSTANTIATE_TEST_SUITE_P(MadeTheLongWayOrByAssignment, RecyclingOf, testing::Values("kid", "plainKid"));

// A child added by the game gives the instance a shape its template does not have. What is checked
// is the outcome: the next kid has no children, and "Extra", destroyed along with its parent, is
// no longer found by name.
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

// Goes from twin to kid, to twin again and back to kid, so the shared memory takes a short name
// and id, then long ones, then short ones again.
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
    // The lookups by name and tag must follow the change of template: the new name and tag find
    // the object, and those of the destroyed kid find nothing, though its address is in use again.
    EXPECT_EQ(world.scene().findByName("Twin of the kid"), &second);
    EXPECT_EQ(world.scene().findByName("Kid"), nullptr);
    EXPECT_EQ(world.scene().findWithTag("t"), &second);
    EXPECT_EQ(world.scene().findWithTag("k"), nullptr);
    EXPECT_EQ(second.localPosition().y, 5);
    EXPECT_EQ(second.component<Probe>().id, "the twin, with a long id");
    world.frames(1);
    // The first twin is counted too. It was destroyed before any frame had run, yet the frame that
    // removed it still gave it its start step, so two twins make two lines.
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

// Changes a parent's switch and the parent itself in turn, and looks mostly at the grandchild,
// which is never touched directly. Its state has to be brought up to date through two levels.
TEST(ActiveInHierarchy, FollowsTheParentsWhereverTheObjectGoes) {
    RecyclingWorld world;
    engine::Scene& scene = world.scene();
    engine::GameObject& off = scene.createObject("Off");
    off.setActive(false);
    engine::GameObject& child = scene.createObject("Child", "c");
    engine::GameObject& grandchild = scene.createObject("Grandchild", "g", &child);
    EXPECT_TRUE(grandchild.activeInHierarchy());

    // The child and grandchild keep their own switches on; the parent that is off makes both
    // inactive, and the lookup by tag then passes over the grandchild.
    child.setParent(&off, false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_EQ(scene.findWithTag("g"), nullptr);

    off.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_EQ(scene.findWithTag("g"), &grandchild);

    // The order matters: the child is switched off first and then moved out to the root. Leaving a
    // parent that is on must not switch the grandchild on, since the child above it is off.
    child.setActive(false);
    child.setParent(nullptr, false);
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "its own parent is still off";
    child.setActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
}

}  // namespace

// --- the fields of an instance rebuilt in place ---

namespace {

// Fields of every kind a component binds, with defaults of its own: the long
// text does not fit a string's inline room. Rebuilt the long way, or, as a
// type of plain values, by assignment; what the game keeps beside its fields
// starts again from the constructor's either way.
template <bool Plain>
class GaugeOf final : public engine::Component {
public:
    // Both variants share one name, so the same template text serves for either. This works
    // because each test registers just one of them in its own registry.
    static constexpr std::string_view kTypeName = "Gauge";
    static constexpr bool kPlainValues = Plain;
    int readings = 0;  // not a field
    float level = 0.5f;
    float offset = 0;
    double scale = 1;
    int count = 3;
    bool on = true;
    std::string label = "a label longer than any string keeps inline";
    std::string unit = "m";
    engine::Vec3 at{1, 2, 3};
    engine::TemplateRef next;
    std::vector<engine::TemplateRef> more;

    // The names are the keys used in the texts of FieldsCase, and a key missing there leaves the
    // member's default. A new field needs a line here, one in expectSameFields and a change in
    // expectRebuiltAsBuilt, or its rebuilding goes unchecked.
    void bind(engine::Binder& b) override {
        b.field("level", level);
        b.field("offset", offset);
        b.field("scale", scale);
        b.field("count", count);
        b.field("on", on);
        b.field("label", label);
        b.field("unit", unit);
        b.field("at", at);
        b.field("next", next);
        b.field("more", more);
    }
};

// Compares the bytes because == takes -0.0 and 0.0 for equal, and would hide a sign that was lost
// or left over. Meant for plain floating-point numbers: in a type with padding, the unused bytes
// could differ.
template <class F>
bool sameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof(F)) == 0;
}

// Numbers with a fraction are compared by their bits, and template references by the template they
// lead to.
template <class Gauge>
void expectSameFields(const Gauge& rebuilt, const Gauge& built) {
    EXPECT_EQ(rebuilt.readings, built.readings);
    EXPECT_TRUE(sameBits(rebuilt.level, built.level)) << rebuilt.level << " " << built.level;
    EXPECT_TRUE(sameBits(rebuilt.offset, built.offset)) << rebuilt.offset << " " << built.offset;
    EXPECT_TRUE(sameBits(rebuilt.scale, built.scale)) << rebuilt.scale << " " << built.scale;
    EXPECT_EQ(rebuilt.count, built.count);
    EXPECT_EQ(rebuilt.on, built.on);
    EXPECT_EQ(rebuilt.label, built.label);
    EXPECT_EQ(rebuilt.unit, built.unit);
    EXPECT_TRUE(sameBits(rebuilt.at.x, built.at.x) && sameBits(rebuilt.at.y, built.at.y) &&
                sameBits(rebuilt.at.z, built.at.z));
    EXPECT_EQ(rebuilt.next.get(), built.next.get());
    // Stops this function when the lengths differ, since the loop below indexes both lists by the
    // length of one.
    ASSERT_EQ(rebuilt.more.size(), built.more.size());
    for (std::size_t i = 0; i < built.more.size(); ++i) EXPECT_EQ(rebuilt.more[i].get(), built.more[i].get());
}

struct FieldsCase {
    const char* what;
    // Pasted straight after "type": "Gauge", so a text that is not empty has to begin with a
    // comma. An empty one leaves a component with nothing but its type.
    const char* fields;  // the template's, beside its type
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FieldsCase.
// Without it, a failure would print the raw bytes of the case.
void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.what; }

class RebuiltFields : public testing::TestWithParam<FieldsCase> {};

// Makes an instance, changes every member, destroys it, and then makes two more. The first of
// these takes the old place; the second is made while that one lives, so it has to be a fresh
// object and serves as the measure for the other. It must return void, because the ASSERT macros
// leave it with a plain return.
template <class Gauge>
void expectRebuiltAsBuilt(const FieldsCase& fields) {
    engine::ComponentRegistry registry;
    registry.add<Gauge>();
    const std::string world = std::string(R"({"game": {"startScene": "S"},
      "scene": {"name": "S", "index": 0, "objects": []},
      "templates": {"other": {"name": "Other"},
                    "gauge": {"name": "G", "components": [{"type": "Gauge")") +
                              fields.fields + "}]}}}";
    TestWorld w({{"w.json", world}}, std::move(registry));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(w.problems.empty()) << w.problems.front().text();
    w.engine->boot();
    const engine::TemplateRef gauge(w.engine->assets().findTemplate("gauge"));
    engine::GameObject& first = w.scene().instantiate(gauge);
    // What the game did to the first instance must not show in the next.
    Gauge& changed = first.component<Gauge>();
    changed.readings = 12;
    changed.level = -0.0f;
    changed.offset = 7;
    changed.scale = -0.0;
    changed.count = 0;
    // Flipped rather than set, so that it differs from the template's value in each case, whether
    // that is true or false.
    changed.on = !changed.on;
    changed.label = "changed by the game, and long enough to be on the heap";
    changed.unit.clear();
    // For the case whose template says [0, 0, -1], x is now -0.0 where 0 is wanted. A rebuild that
    // skipped values comparing equal would leave the sign behind, and sameBits would show it.
    changed.at = {-0.0f, 0, 0};
    changed.next = engine::TemplateRef(w.engine->assets().findTemplate("gauge"));
    // Three entries are more than the template of any case lists (none, one or two), so a list
    // that was not replaced is seen by its length.
    changed.more.assign(3, changed.next);
    w.scene().destroy(first);
    w.frames(1);

    engine::GameObject& rebuilt = w.scene().instantiate(gauge);
    ASSERT_EQ(&rebuilt, &first) << "made in the first instance's place";
    engine::GameObject& built = w.scene().instantiate(gauge);  // nothing kept: from the assets
    ASSERT_NE(&built, &rebuilt);
    expectSameFields(rebuilt.component<Gauge>(), built.component<Gauge>());
    EXPECT_TRUE(w.events.faults.empty()) << w.events.faults.front();
}

TEST_P(RebuiltFields, AreThoseOfAnInstanceBuiltFromTheAssets) { expectRebuiltAsBuilt<GaugeOf<false>>(GetParam()); }

TEST_P(RebuiltFields, AreThoseOfAnInstanceBuiltFromTheAssetsWhenAssigned) {
    expectRebuiltAsBuilt<GaugeOf<true>>(GetParam());
}

// The texts change length in both directions: in "the texts only" the long default label becomes
// "x" and the short unit becomes a long one. In the case of negative zeros, the offset -0.0 equals
// the default 0 under ==, so it must not be mistaken for a field left at its default.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfField, RebuiltFields,
    testing::Values(FieldsCase{"the defaults", ""},
                    FieldsCase{"the defaults written out", R"(, "level": 0.5, "offset": 0, "scale": 1, "count": 3,
                               "on": true, "label": "a label longer than any string keeps inline", "unit": "m",
                               "at": [1, 2, 3], "more": [])"},
                    FieldsCase{"negative zeros, which compare equal to zeros", R"(, "offset": -0.0,
                               "at": [-0.0, 2, 3])"},
                    FieldsCase{"every field changed", R"(, "level": 2.25, "offset": 1, "scale": 0.1, "count": -4,
                               "on": false, "label": "another label, as long as the first one",
                               "unit": "km", "at": [0, 0, -1], "next": "other", "more": ["other", "gauge"])"},
                    FieldsCase{"the texts only", R"(, "label": "x", "unit": "a unit name longer than inline room")"},
                    FieldsCase{"the references only", R"(, "next": "gauge", "more": ["other"])"}),
    testing_support::caseName<FieldsCase>);

}  // namespace

// --- the placement and creation steps of an instance rebuilt in place ---

namespace {

// Holder is moved and scaled, so that an instance's local placement and its placement in the world
// can differ. The two templates are alike except for "active", and each lists the "late" probe
// before the "early" one.
const char* kPlacementWorld = R"({"game": {"startScene": "S"},
  "scene": {"name": "S", "index": 0, "objects": [{"name": "Holder", "position": [10, 0, 0], "scale": [3, 3, 1]}]},
  "templates": {
    "pair": {"name": "Pair", "tag": "p", "position": [1, 2, 3], "scale": [2, 2, 1],
             "components": [{"type": "Probe", "id": "late", "logFrames": false},
                            {"type": "EarlyProbe", "id": "early", "logFrames": false},
                            {"type": "PlainProbe", "id": "plain", "logFrames": false}]},
    "pairOff": {"name": "Pair", "tag": "p", "position": [1, 2, 3], "scale": [2, 2, 1], "active": false,
                "components": [{"type": "Probe", "id": "late", "logFrames": false},
                               {"type": "EarlyProbe", "id": "early", "logFrames": false},
                               {"type": "PlainProbe", "id": "plain", "logFrames": false}]}}})";

struct PlacementCase {
    const char* what;
    const char* templ;
    // Looked at before atPosition: with both set, the instance would go under the holder and the
    // position would be ignored.
    bool underHolder;
    bool holderActive;
    bool atPosition;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class RebuiltPlacement : public testing::TestWithParam<PlacementCase> {};

// Makes three instances by the same route: one to be changed and destroyed, one in its place, and
// one built fresh beside it. The last two are compared in steps, placement and activity, and then
// in how they start.
TEST_P(RebuiltPlacement, IsThatOfAnInstanceBuiltFromTheAssets) {
    const PlacementCase& c = GetParam();
    engine::ComponentRegistry registry;
    registry.add<Probe>();
    registry.add<EarlyProbe>(-100);
    registry.add<PlainProbe>();
    TestWorld w({{"w.json", kPlacementWorld}}, std::move(registry));
    w.engine->boot();
    engine::Scene& scene = w.scene();
    engine::GameObject& holder = scene.objectNamed("Holder");
    // Set before the first instance is made and left alone until the comparison is over, so all
    // three are made under the same conditions.
    holder.setActive(c.holderActive);
    const engine::TemplateRef templ(w.engine->assets().findTemplate(c.templ));
    // The return type is written out because a deduced one would drop the reference and return an
    // object by value.
    auto make = [&]() -> engine::GameObject& {
        if (c.underHolder) return scene.instantiate(templ, holder);
        if (c.atPosition) return scene.instantiate(templ, engine::Vec3{-4, 5, 0.5f});
        return scene.instantiate(templ);
    };
    // What the game did to the first instance must not show in the next.
    engine::GameObject& first = make();
    first.setActive(!first.activeSelf());
    first.setLocalPosition({7, 7, 7});
    first.setLocalScale({0.5f, 0.5f, 0.5f});
    // Moves the instance to the opposite place: out to the root if it was made under the holder,
    // under the holder if it was made as a root. A parent left over would then differ from the
    // right one in every case.
    first.setParent(c.underHolder ? nullptr : &holder, true);
    scene.destroy(first);
    w.frames(1);

    // A position in the log rather than an iterator, which could become invalid as the log grows.
    // The lines from here to the end are those logged by the next make.
    std::size_t logged = w.events.log.size();
    engine::GameObject& rebuilt = make();
    const std::vector<std::string> rebuiltSteps(w.events.log.begin() + long(logged), w.events.log.end());
    logged = w.events.log.size();
    engine::GameObject& built = make();  // nothing kept: from the assets
    const std::vector<std::string> builtSteps(w.events.log.begin() + long(logged), w.events.log.end());
    ASSERT_EQ(&rebuilt, &first) << "made in the first instance's place";
    ASSERT_NE(&built, &rebuilt);

    EXPECT_EQ(rebuiltSteps, builtSteps) << "the same creation steps in the same order";
    EXPECT_EQ(rebuilt.parent(), built.parent());
    EXPECT_EQ(rebuilt.activeSelf(), built.activeSelf());
    EXPECT_EQ(rebuilt.activeInHierarchy(), built.activeInHierarchy());
    // Both instances have the tag "p", and the one made first is expected to be found. When they
    // are inactive, the lookup finds neither.
    EXPECT_EQ(scene.findWithTag("p"), built.activeInHierarchy() ? &rebuilt : nullptr);
    const engine::Vec3 local = rebuilt.localPosition(), position = rebuilt.position(), scale = rebuilt.worldScale();
    const engine::Vec3 builtLocal = built.localPosition(), builtPosition = built.position();
    const engine::Vec3 builtScale = built.worldScale();
    EXPECT_TRUE(sameBits(local.x, builtLocal.x) && sameBits(local.y, builtLocal.y) && sameBits(local.z, builtLocal.z));
    EXPECT_TRUE(sameBits(position.x, builtPosition.x) && sameBits(position.y, builtPosition.y) &&
                sameBits(position.z, builtPosition.z));
    EXPECT_TRUE(sameBits(scale.x, builtScale.x) && sameBits(scale.y, builtScale.y) && sameBits(scale.z, builtScale.z));
    // Under the holder, each must be listed once, in the order they were made. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    if (c.underHolder) {
        const auto& kids = holder.children();
        EXPECT_EQ(std::vector<engine::GameObject*>(kids.begin(), kids.end()),
                  (std::vector<engine::GameObject*>{&rebuilt, &built}));
    }
    for (std::size_t i = 0; i < built.components().size(); ++i)
        EXPECT_EQ(rebuilt.components()[i]->created(), built.components()[i]->created()) << i;

    // Switched on later, the rebuilt one takes its steps as the built one does.
    logged = w.events.log.size();
    // Only the rebuilt instance is switched on directly. The built one can gain only from the
    // holder being switched on.
    holder.setActive(true);
    rebuilt.setActive(true);
    w.frames(1);
    std::vector<std::string> later(w.events.log.begin() + long(logged), w.events.log.end());
    // The rebuilt instance gives one start, and the built one adds another if it is active by now.
    // Under a holder that was off, both start and the count is 2; with "pairOff" the built one is
    // still off itself and the count is 1.
    EXPECT_EQ(std::count(later.begin(), later.end(), "start early"), 1 + long(built.activeInHierarchy()));
    EXPECT_TRUE(w.events.faults.empty()) << w.events.faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    WhereverItIsMade, RebuiltPlacement,
    testing::Values(PlacementCase{"a root", "pair", false, true, false},
                    PlacementCase{"a root put at a position", "pair", false, true, true},
                    PlacementCase{"under a scaled parent", "pair", true, true, false},
                    PlacementCase{"under a parent switched off", "pair", true, false, false},
                    PlacementCase{"switched off itself, under a parent", "pairOff", true, true, false},
                    PlacementCase{"switched off itself, at a position", "pairOff", false, true, true}),
    testing_support::caseName<PlacementCase>);

}  // namespace
