// Which components take their frame and late frame steps, and in what order,
// when the steps themselves switch objects on and off, move them under other
// parents, destroy and make objects: a step runs for a component that has
// started, has not ended and whose object is active in the hierarchy at the
// moment its turn comes, in the order the components joined the scene, and a
// component made during the frame waits for the next one. The scene keeps
// the components that can run on lists of their own; every case below gives
// what the plain rule above gives.
#include "support/Script.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>


using testing_support::TestWorld;

namespace {

// Logs its steps ("f id", "l id") and, at given frames, does something to an
// object of the scene: "2:off:B" switches B off in the second frame step,
// "L2:on:B" switches it on in the second late step. Actions: on, off,
// under:PARENT, root, destroy, spawn (the template named by the target).
class Actor final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Actor";

    std::string id;
    std::string script;
    int frame = 0;

    void bind(engine::Binder& b) override {
        b.field("id", id);
        b.field("script", script);
    }
    void onFrame() override {
        ++frame;
        log("f " + id);
        act(std::to_string(frame));
    }
    void onLateFrame() override {
        log("l " + id);
        act("L" + std::to_string(frame));
    }

private:
    void act(const std::string& when) {
        for (const auto& [at, action, target, argument] : testing_support::scriptEntries<4>(script)) {
            if (at != when) continue;
            engine::Scene& s = scene();
            if (action == "spawn") {
                s.instantiate(engine::TemplateRef(engine().assets().findTemplate(target)));
                continue;
            }
            engine::GameObject& object = s.objectNamed(target);
            if (action == "on") object.setActive(true);
            else if (action == "off") object.setActive(false);
            else if (action == "under") object.setParent(&s.objectNamed(argument), false);
            else if (action == "root") object.setParent(nullptr, false);
            else if (action == "destroy") s.destroy(object);
        }
    }
};

std::string actor(const std::string& name, const std::string& script = {}, const std::string& extra = {}) {
    return R"({"name": ")" + name + R"(")" + extra + R"(, "components": [{"type": "Actor", "id": ")" + name +
           R"(", "script": ")" + script + R"("}]})";
}

struct Case {
    const char* what;
    std::string objects;
    std::string templates;
    std::vector<std::string> frames;  // each frame's steps, in order
};

// What every frame logged, one line per frame.
std::vector<std::string> run(const Case& c) {
    engine::ComponentRegistry registry;
    registry.add<Actor>();
    TestWorld world({{"s.json", R"({"game": {"startScene": "S"}, "scene": {"name": "S", "index": 0, "objects": )" +
                                     c.objects + R"(}, "templates": )" + c.templates + "}"}},
                    std::move(registry));
    world.engine->boot();
    std::vector<std::string> frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const std::size_t before = world.events.log.size();
        world.frames(1);
        std::string line;
        for (std::size_t j = before; j < world.events.log.size(); ++j)
            line += (line.empty() ? "" : ", ") + world.events.log[j];
        frames.push_back(line);
    }
    return frames;
}

TEST(FrameStepOrder, StepsFollowWhatTheStepsBeforeThemChanged) {
    const std::vector<Case> cases = {
        {"every component in the order it joined",
         "[" + actor("A") + "," + actor("B") + "," + actor("C") + "]",
         "{}",
         {"f A, f B, f C, l A, l B, l C", "f A, f B, f C, l A, l B, l C"}},
        {"an object switched off by an earlier step misses its turn in that frame",
         "[" + actor("A", "1:off:C;3:on:C") + "," + actor("B") + "," + actor("C") + "]",
         "{}",
         {"f A, f B, l A, l B", "f A, f B, l A, l B", "f A, f B, f C, l A, l B, l C"}},
        {"an object switched on by an earlier step takes its turn in that frame",
         "[" + actor("A", "2:on:C") + "," + actor("B", "1:off:C") + "," + actor("C") + "]",
         "{}",
         {"f A, f B, l A, l B", "f A, f B, f C, l A, l B, l C"}},
        {"an object switched on by a later step waits for the next frame",
         "[" + actor("A") + "," + actor("B", "1:off:A;2:on:A") + "]",
         "{}",
         {"f A, f B, l B", "f B, l A, l B", "f A, f B, l A, l B"}},
        {"a step that switches its own object off ends its frame step but not the frame",
         "[" + actor("A", "1:off:A") + "," + actor("B", "2:on:A") + "]",
         "{}",
         {"f A, f B, l B", "f B, l A, l B", "f A, f B, l A, l B"}},
        {"off and on again before its turn, it takes its turn",
         "[" + actor("A", "1:off:C;1:on:C") + "," + actor("B") + "," + actor("C") + "]",
         "{}",
         {"f A, f B, f C, l A, l B, l C"}},
        {"a parent switched off takes its children's turns with it",
         "[" + actor("A", "1:off:P;2:on:P") + R"(, {"name": "P", "children": [)" + actor("K") + "," + actor("L") +
             "]}," + actor("Z") + "]",
         "{}",
         {"f A, f Z, l A, l Z", "f A, f K, f L, f Z, l A, l K, l L, l Z"}},
        {"an object moved under a switched-off parent and back out",
         "[" + actor("A", "1:under:C:Off;2:root:C") + R"(, {"name": "Off", "active": false},)" + actor("C") + "]",
         "{}",
         {"f A, l A", "f A, f C, l A, l C"}},
        {"a switched-off object's own flag holds under a parent switched on",
         "[" + actor("A", "1:off:P;2:on:P") + R"(, {"name": "P", "children": [)" + actor("K", "", R"(, "active": false)") +
             "," + actor("L") + "]}]",
         "{}",
         {"f A, l A", "f A, f L, l A, l L"}},
        {"a destroyed object takes its turns until the end of its frame",
         "[" + actor("A", "1:destroy:B") + "," + actor("B") + "," + actor("C") + "]",
         "{}",
         {"f A, f B, f C, l A, l B, l C", "f A, f C, l A, l C"}},
        {"an object first switched on in a frame starts in the next one",
         "[" + actor("A", "1:on:S") + "," + actor("S", "", R"(, "active": false)") + "]",
         "{}",
         {"f A, l A", "f A, f S, l A, l S"}},
        {"a newcomer of the frame waits for the next one",
         "[" + actor("A", "1:spawn:kid") + "," + actor("B") + "]",
         R"({"kid": )" + actor("Kid") + "}",
         {"f A, f B, l A, l B", "f A, f B, f Kid, l A, l B, l Kid"}},
        {"a newcomer switched off and on waits all the same",
         "[" + actor("A", "1:spawn:kid;1:off:Kid;1:on:Kid") + "," + actor("B") + "]",
         R"({"kid": )" + actor("Kid") + "}",
         {"f A, f B, l A, l B", "f A, f B, f Kid, l A, l B, l Kid"}},
        {"a switched-off newcomer made again in place of one that went",
         "[" + actor("A", "1:spawn:sleeper;2:destroy:Sleeper;3:spawn:sleeper;4:on:Sleeper") + "," + actor("B") + "]",
         R"({"sleeper": )" + actor("Sleeper", "", R"(, "active": false)") + "}",
         {"f A, f B, l A, l B", "f A, f B, l A, l B", "f A, f B, l A, l B", "f A, f B, l A, l B",
          "f A, f B, f Sleeper, l A, l B, l Sleeper"}},
        {"a late step's switch counts from the late steps after it and the next frame",
         "[" + actor("A", "L1:off:B;L2:on:B") + "," + actor("B") + "," + actor("C") + "]",
         "{}",
         {"f A, f B, f C, l A, l C", "f A, f C, l A, l B, l C", "f A, f B, f C, l A, l B, l C"}},
        {"a destroyed object switched off, then its parent destroyed",
         "[" + actor("A", "1:off:K;1:destroy:P") + R"(, {"name": "P", "children": [)" + actor("K") + "]}," +
             actor("Z") + "]",
         "{}",
         {"f A, f Z, l A, l Z", "f A, f Z, l A, l Z"}},
        {"switched off and on across frames many times, in the middle of the list",
         "[" + actor("A", "1:off:C;2:on:C;2:off:B;3:on:B;3:off:D;4:on:D") + "," + actor("B") + "," + actor("C") +
             "," + actor("D") + "]",
         "{}",
         {"f A, f B, f D, l A, l B, l D", "f A, f C, f D, l A, l C, l D", "f A, f B, f C, l A, l B, l C",
          "f A, f B, f C, f D, l A, l B, l C, l D"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c), c.frames) << c.what;
}

}  // namespace
