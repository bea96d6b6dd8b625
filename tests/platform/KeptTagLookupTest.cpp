// A tag a component looks up in every frame keeps what the lookup found
// until an object with the tag comes, goes, or is switched on or off, in
// itself or with a parent. Every change below is followed by both lookups:
// the kept one must answer what looking again from scratch answers.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using testing_support::TestWorld;

namespace {

// One step of the test. The steps share a single world and are never undone, so each starts from
// the state the one before it left, and moving one changes what the later ones exercise.
struct Change {
    const char* what;
    std::function<void(TestWorld&)> apply;
};

TEST(KeptTagLookup, AnswersAsALookupFromScratchAfterEveryChange) {
    TestWorld world({{"s.json", R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": [
        {"name": "Off", "tag": "t", "active": false},
        {"name": "Parent", "children": [{"name": "Child", "tag": "t"}]},
        {"name": "Other", "tag": "u"},
        {"name": "Last", "tag": "t"},
        {"name": "Shelf", "active": false}]},
        "templates": {"tile": {"name": "Tile", "tag": "t"}, "plain": {"name": "Plain", "tag": "u"}}})"}},
                    engine::ComponentRegistry{});
    world.engine->boot();
    engine::Scene& s = world.scene();
    // Looks the object up by name at each call, so no reference is held to an object that a step
    // has destroyed and made again, as happens to Tile.
    auto named = [&world](const char* name) -> engine::GameObject& { return world.named(name); };
    auto make = [](const char* templ) {
        return [templ](TestWorld& w) {
            w.scene().instantiate(engine::TemplateRef(w.engine->assets().findTemplate(templ)));
        };
    };
    // The frame after the destroy matters: a destroyed object stays in the scene until its frame
    // ends, so without it the lookups would run too early, and a new Tile would be made beside the
    // old one.
    auto destroy = [](const char* name) {
        return [name](TestWorld& w) {
            w.scene().destroy(w.named(name));
            w.frames(1);
        };
    };
    const std::vector<Change> changes = {
        {"nothing", [](TestWorld&) {}},
        {"the found object's parent switched off", [&](TestWorld&) { named("Parent").setActive(false); }},
        {"an earlier object switched on", [&](TestWorld&) { named("Off").setActive(true); }},
        {"the found object switched off", [&](TestWorld&) { named("Off").setActive(false); }},
        {"the parent switched on again", [&](TestWorld&) { named("Parent").setActive(true); }},
        {"an object of another tag switched off", [&](TestWorld&) { named("Other").setActive(false); }},
        {"the found object moved under a switched-off parent",
         [&](TestWorld&) { named("Child").setParent(&named("Shelf"), false); }},
        {"a newcomer with the tag", make("tile")},
        {"a newcomer of another tag", make("plain")},
        {"the found object moved out again", [&](TestWorld&) { named("Child").setParent(nullptr, false); }},
        {"the found object destroyed", destroy("Child")},
        {"the next one destroyed", destroy("Last")},
        {"the newcomer destroyed and made again", [&](TestWorld& w) {
             destroy("Tile")(w);
             make("tile")(w);
         }},
        {"the last one switched off", [&](TestWorld&) { named("Tile").setActive(false); }},
        {"and on again", [&](TestWorld&) { named("Tile").setActive(true); }},
    };
    // Made once, outside the loop, so that what it found before a change is still held when the
    // change comes. A fresh one for each step would have nothing stale to give away.
    engine::Scene::Tag kept("t");
    // Kept together, with the changes of both counted as one.
    engine::Scene::Tags<2> keptTogether({"t", "u"});
    for (const Change& change : changes) {
        change.apply(world);
        // The first question comes straight after the change, the second with nothing changed in
        // between, so a wrong answer stored by the first shows in the second.
        EXPECT_EQ(s.findWithTag(kept), s.findWithTag("t")) << "after " << change.what;
        EXPECT_EQ(s.findWithTag(kept), s.findWithTag("t")) << "asked again, after " << change.what;
        // Same order as in keptTogether, t then u. A slot can be null: once Other is off, u has no
        // active object until Plain is made.
        const std::array<engine::GameObject*, 2> fromScratch{s.findWithTag("t"), s.findWithTag("u")};
        EXPECT_EQ(s.findWithTags(keptTogether), fromScratch) << "together, after " << change.what;
        EXPECT_EQ(s.findWithTags(keptTogether), fromScratch) << "together, asked again, after " << change.what;
    }
    // Child and Last are destroyed and Off is inactive by now, so switching Tile off leaves no
    // active object with the tag. The two lookups then differ: one gives null, the other throws.
    named("Tile").setActive(false);
    EXPECT_EQ(s.findWithTag(kept), nullptr);
    EXPECT_THROW(s.objectWithTag(kept), engine::MissingObject);
}

}  // namespace
