#include "platform/Animator.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

using testing_support::TestWorld;

namespace {

const char* kDoc = R"({"game": {"startScene": "S"},
  "animators": {"gauge": {
     "parameters": {"Speed_1": "float", "tap": "trigger", "on": "bool"},
     "default": "s0",
     "states": {"s0": {"length": 1}, "s1": {"length": 2}, "pop": {"length": 0.5, "loop": false,
                "scale": [[0, 1], [0.25, 2], [0.5, 1]]}},
     "transitions": [{"from": "s0", "to": "s1", "when": [["Speed_1", ">", 0.5]]},
                     {"from": "s1", "to": "s0", "when": [["Speed_1", "<", 0.5]]},
                     {"from": "*", "to": "pop", "when": [["tap", "set"]]},
                     {"from": "pop", "to": "s0", "afterEnd": true}]}},
  "scene": {"name": "S", "index": 0, "objects": [
    {"name": "G", "components": [{"type": "Animator", "controller": "gauge"}]}]}})";

TEST(Animator, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    TestWorld world(std::map<std::string, std::string>{{"s.json", kDoc}});
    world.engine->boot();
    auto& a = world.named("G").component<engine::Animator>();
    EXPECT_EQ(a.currentStateName(), "s0");
    EXPECT_FLOAT_EQ(a.currentStateLength(), 1);
    a.setFloat("Speed_1", 1);
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "s1");
    EXPECT_FLOAT_EQ(a.currentStateLength(), 2);
    a.setTrigger("tap");
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "pop");
    a.setFloat("Speed_1", 0);
    world.frames(10);
    EXPECT_NEAR(a.pose().scale, 1.0 + 10.0 / 60 / 0.25, 1e-3) << "halfway up the pop";
    EXPECT_EQ(a.currentStateName(), "pop") << "the trigger was used up, so it does not restart";
    world.frames(30);
    EXPECT_EQ(a.currentStateName(), "s0") << "back once the state has played";
}

TEST(Animator, ASpeedOfZeroHoldsTheStateStillAndUnknownParametersAreIgnored) {
    TestWorld world(std::map<std::string, std::string>{{"s.json", kDoc}});
    world.engine->boot();
    auto& a = world.named("G").component<engine::Animator>();
    a.setTrigger("tap");
    world.frames(1);
    a.speed = 0;
    float held = a.stateTime();
    world.frames(100);
    EXPECT_EQ(a.currentStateName(), "pop");
    EXPECT_FLOAT_EQ(a.stateTime(), held);
    a.setBool("nothing", true);
    a.setFloat("on", 3);  // a boolean set as a number: ignored
    EXPECT_FALSE(a.getBool("on"));
}

}  // namespace

namespace {

// An animator that found nothing to take waits for a parameter or the end of
// its state; both still come through however long it has waited.
TEST(Animator, ALongWaitMissesNeitherAParameterNorTheEndOfAState) {
    TestWorld world(std::map<std::string, std::string>{{"s.json", kDoc}});
    world.engine->boot();
    auto& a = world.named("G").component<engine::Animator>();
    world.frames(200);
    ASSERT_EQ(a.currentStateName(), "s0");
    a.setFloat("Speed_1", 1);
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "s1");
    a.setTrigger("tap");
    a.setFloat("Speed_1", 0);
    world.frames(1);
    a.speed = 0;
    world.frames(100);
    EXPECT_EQ(a.currentStateName(), "pop");
    a.speed = 1;
    world.frames(31);
    EXPECT_EQ(a.currentStateName(), "s0") << "the held state still ends";
}

// A gauge sets its parameters in every frame, mostly to what they already
// hold: that opens no transition, and a value that does change still takes
// the transition it opens, whatever was set again before it.
TEST(Animator, AParameterSetToWhatItHoldsOpensNothingAndAChangeStillCounts) {
    TestWorld world(std::map<std::string, std::string>{{"s.json", kDoc}});
    world.engine->boot();
    auto& a = world.named("G").component<engine::Animator>();
    for (int i = 0; i < 30; ++i) {
        a.setFloat("Speed_1", 0.25f);
        a.setBool("on", false);
        world.frames(1);
    }
    EXPECT_EQ(a.currentStateName(), "s0");
    a.setFloat("Speed_1", 1);
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "s1");
    for (int i = 0; i < 30; ++i) {
        a.setFloat("Speed_1", 1);
        world.frames(1);
    }
    EXPECT_EQ(a.currentStateName(), "s1");
    EXPECT_FLOAT_EQ(a.getFloat("Speed_1"), 1);
    a.setFloat("Speed_1", 1);
    a.setFloat("Speed_1", 0.25f);
    world.frames(1);
    EXPECT_EQ(a.currentStateName(), "s0") << "the last value set counts";
}

}  // namespace

namespace {

// A parameter kept by the component that sets it finds its place once per
// state machine: on two animators whose machines list their parameters in
// other places, as a name neither has, and as the wrong kind, it does what
// setting it by name does.
TEST(Animator, AKeptParameterSetsWhatItsNameSets) {
    TestWorld world(std::map<std::string, std::string>{{"s.json", R"({"game": {"startScene": "S"},
      "animators": {
        "one": {"parameters": {"Speed_1": "float", "on": "bool"}, "default": "a", "states": {"a": {"length": 1}}},
        "two": {"parameters": {"A_first": "float", "B_second": "bool", "Speed_1": "float", "on": "bool"},
                "default": "a", "states": {"a": {"length": 1}}}},
      "scene": {"name": "S", "index": 0, "objects": [
        {"name": "One", "components": [{"type": "Animator", "controller": "one"}]},
        {"name": "Two", "components": [{"type": "Animator", "controller": "two"}]},
        {"name": "None", "components": [{"type": "Animator"}]}]}})"}});
    world.engine->boot();
    auto& one = world.named("One").component<engine::Animator>();
    auto& two = world.named("Two").component<engine::Animator>();
    auto& none = world.named("None").component<engine::Animator>();
    engine::Animator::Parameter speed("Speed_1"), on("on"), missing("nothing");
    for (engine::Animator* a : {&one, &two, &none, &two, &one}) {
        const float value = a == &one ? 2.5f : 4.0f;
        a->setFloat(speed, value);
        EXPECT_FLOAT_EQ(a->getFloat("Speed_1"), a == &none ? 0 : value);
        a->setBool(on, true);
        EXPECT_EQ(a->getBool("on"), a != &none);
        a->setBool(on, false);
        EXPECT_FALSE(a->getBool("on"));
        a->setFloat(on, 3);  // a boolean set as a number: ignored
        EXPECT_FALSE(a->getBool("on"));
        a->setBool(speed, true);  // and a number set as a boolean
        EXPECT_FLOAT_EQ(a->getFloat("Speed_1"), a == &none ? 0 : value);
        a->setFloat(missing, 1);
        a->setBool(missing, true);
        EXPECT_FLOAT_EQ(a->getFloat("A_first"), 0);
        EXPECT_FALSE(a->getBool("B_second"));
    }
}

}  // namespace

namespace {

// An animator that settles (waits for the end of its state without looking)
// takes the transitions an animator looking in every frame takes, in the
// same frames, at every playback speed and with frames of any length.
TEST(Animator, SettlingTakesWhatLookingInEveryFrameTakes) {
    const char* doc = R"({"game": {"startScene": "S"},
      "animators": {"chain": {"parameters": {}, "default": "a",
         "states": {"a": {"length": 0.1}, "b": {"length": 0.05}, "c": {"length": 0.2}},
         "transitions": [{"from": "a", "to": "b", "afterEnd": true}, {"from": "b", "to": "c", "afterEnd": true},
                         {"from": "c", "to": "a", "afterEnd": true}]}},
      "scene": {"name": "S", "index": 0, "objects": [
        {"name": "G", "components": [{"type": "Animator", "controller": "chain"}]}]}})";
    struct Plain {  // the rule, looked at in every frame
        const char* names[3] = {"a", "b", "c"};
        float lengths[3] = {0.1f, 0.05f, 0.2f};
        int state = 0;
        float time = 0;
        void advance(float seconds, float speed) {
            time += seconds * speed;
            if (time < lengths[state]) return;
            state = (state + 1) % 3;
            time = 0;
        }
    };
    const std::vector<double> frameLengths = {1.0 / 60, 1.0 / 30, 0.001, 0.25, 1.0 / 60};
    for (float speed : {1.0f, 2.0f, 0.5f, 0.0f, -1.0f, 3e38f}) {
        TestWorld world(std::map<std::string, std::string>{{"s.json", doc}});
        world.engine->boot();
        auto& a = world.named("G").component<engine::Animator>();
        a.speed = speed;
        Plain plain;
        for (int frame = 0; frame < 200; ++frame) {
            const double dt = frameLengths[std::size_t(frame) % frameLengths.size()];
            world.frames(1, dt);
            plain.advance(float(dt), speed);
            ASSERT_EQ(a.currentStateName(), plain.names[plain.state]) << "speed " << speed << ", frame " << frame;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(a.stateTime()), std::bit_cast<std::uint32_t>(plain.time))
                << "speed " << speed << ", frame " << frame;
        }
    }
}

}  // namespace
