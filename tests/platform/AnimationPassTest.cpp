// The animation pass: when only animators take late frame steps, the scene
// advances them in a plain loop; with any other late step among them it
// visits them one by one, following what each step changes. Both ways must
// leave every animator in the same state at the same time, to the bit, and
// the other late steps must run exactly while their objects are on.
#include "platform/Animator.h"

#include "support/Script.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using testing_support::TestWorld;

namespace {

// Does something to an object in a given frame step: "3:tap:A" sets A's
// trigger in the third frame, and likewise "fast" (speed 2), "stop" (speed
// 0), "speed1" (a parameter over its bound), "off", "on", "destroy", "spawn"
// (the template named by the target).
class PassDriver final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PassDriver";

    std::string script;
    int frame = 0;

    void bind(engine::Binder& b) override { b.field("script", script); }
    void onFrame() override {
        ++frame;
        for (const auto& [at, action, target] : testing_support::scriptEntries<3>(script))
            if (at == std::to_string(frame)) act(action, target);
    }

private:
    void act(const std::string& action, const std::string& target) {
        engine::Scene& s = scene();
        if (action == "spawn") {
            s.instantiate(engine::TemplateRef(engine().assets().findTemplate(target)));
            return;
        }
        engine::GameObject& object = s.objectNamed(target);
        if (action == "off") return object.setActive(false);
        if (action == "on") return object.setActive(true);
        if (action == "destroy") return s.destroy(object);
        auto& animator = object.component<engine::Animator>();
        if (action == "tap") animator.setTrigger("tap");
        else if (action == "fast") animator.speed = 2;
        else if (action == "stop") animator.speed = 0;
        else if (action == "speed1") animator.setFloat("Speed_1", 1);
    }
};

// A late step of another kind: it logs its turns.
class LateWatcher final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LateWatcher";
    void onLateFrame() override { log("late"); }
};

const char* kPassAnimators = R"("animators": {
  "gauge": {"parameters": {"Speed_1": "float", "tap": "trigger"}, "default": "s0",
            "states": {"s0": {"length": 0.1}, "s1": {"length": 0.05, "loop": false}, "pop": {"length": 0.07}},
            "transitions": [{"from": "s0", "to": "s1", "when": [["Speed_1", ">", 0.5]]},
                            {"from": "s1", "to": "s0", "afterEnd": true},
                            {"from": "*", "to": "pop", "when": [["tap", "set"]]},
                            {"from": "pop", "to": "s0", "afterEnd": true}]},
  "still": {"parameters": {}, "default": "rest", "states": {"rest": {"length": 1}}, "transitions": []}})";

// Without a state machine when none is named.
std::string animatedObject(const std::string& name, const std::string& controller = "gauge") {
    const std::string field = controller.empty() ? "" : R"(, "controller": ")" + controller + R"(")";
    return R"({"name": ")" + name + R"(", "components": [{"type": "Animator")" + field + "}]}";
}

struct PassCase {
    const char* what;
    std::string script;
    // The frames whose late steps include the watcher's (ranges, both ends
    // in), when it is there; none given: every frame.
    std::vector<std::pair<int, int>> watched;
    int frames = 30;

    bool watches(int frame) const {
        if (watched.empty()) return true;
        for (const auto& [from, to] : watched)
            if (frame >= from && frame <= to) return true;
        return false;
    }
};

// Each frame: every animator's object, state and state time (its bits), and
// the other late steps that ran.
std::vector<std::string> runPass(const PassCase& c, const std::string& watcher) {
    engine::ComponentRegistry registry;
    registry.add<PassDriver>();
    registry.add<LateWatcher>();
    const std::string objects = "[" + watcher + R"({"name": "D", "components": [{"type": "PassDriver", "script": ")" +
                                c.script + R"("}]},)" + animatedObject("A") + "," + animatedObject("B") + "," +
                                animatedObject("C", "still") + "," + animatedObject("N", "") + "]";
    TestWorld world({{"s.json", R"({"game": {"startScene": "S"}, )" + std::string(kPassAnimators) +
                                    R"(, "scene": {"name": "S", "index": 0, "objects": )" + objects +
                                    R"(}, "templates": {"kid": )" + animatedObject("K") + "}}"}},
                    std::move(registry));
    EXPECT_TRUE(world.problems.empty());
    world.engine->boot();
    std::vector<std::string> frames;
    for (int i = 0; i < c.frames; ++i) {
        const std::size_t before = world.events.log.size();
        world.frames(1);
        std::string line;
        for (const auto& object : world.scene().objects()) {
            if (!object) continue;
            const auto* a = object->getComponent<engine::Animator>();
            if (!a) continue;
            line += object->name() + "=" + std::string(a->currentStateName()) + "@" +
                    std::to_string(std::bit_cast<std::uint32_t>(a->stateTime())) + " ";
        }
        for (std::size_t j = before; j < world.events.log.size(); ++j) line += world.events.log[j] + " ";
        frames.push_back(line);
    }
    return frames;
}

TEST(AnimationPass, AnimatorsAloneAdvanceAsAmongOtherLateSteps) {
    const std::string watcher = R"({"name": "W", "components": [{"type": "LateWatcher"}]},)";
    const std::vector<PassCase> cases = {
        {"parameters and triggers set by frame steps", "2:speed1:A;4:tap:B;9:tap:A;12:tap:B", {}},
        {"other speeds, and a speed of zero", "1:fast:A;3:stop:B;5:tap:B;20:fast:B", {}},
        {"switched off and on again", "2:off:A;5:on:A;6:off:N;8:tap:B;9:on:N", {}},
        {"made during a frame and destroyed", "3:spawn:kid;5:tap:K;7:destroy:A;11:destroy:K;12:spawn:kid", {}},
        {"the other late step switched off and on", "2:off:W;4:tap:A;6:on:W;9:off:W", {{1, 1}, {6, 8}}},
        {"the other late step destroyed, the animators going on alone", "3:tap:A;4:destroy:W;6:spawn:kid", {{1, 4}}},
    };
    for (const PassCase& c : cases) {
        const std::vector<std::string> alone = runPass(c, "");
        const std::vector<std::string> among = runPass(c, watcher);
        ASSERT_EQ(alone.size(), among.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            const std::string expected = alone[i] + (c.watches(int(i) + 1) ? "late " : "");
            EXPECT_EQ(among[i], expected) << c.what << ", frame " << i + 1;
        }
    }
}

}  // namespace
