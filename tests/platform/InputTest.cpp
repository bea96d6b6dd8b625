// Taps: which object a finger at a screen position reaches, and how controls
// call their handlers.
#include "support/Probes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

const char* kInputDoc = R"({"game": {"startScene": "S"},
  "pictures": {"box": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#FF0000"}]},
               "tile": {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#00FF00"}]}},
  "scene": {"name": "S", "index": 0, "objects": [
    {"name": "Logic", "components": [{"type": "Probe", "id": "logic", "logFrames": false}]},
    {"name": "FarWorld", "position": [0, 0, 40], "components": [{"type": "Sprite", "picture": "tile"},
        {"type": "Button", "onClick": "Ping", "targetObject": "Logic"}]},
    {"name": "NearWorld", "position": [0, 0, 10], "components": [{"type": "Sprite", "picture": "tile"},
        {"type": "Button", "onClick": "Add", "passArgument": true, "argument": 7, "targetObject": "Logic"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Hidden", "position": [0, 0, -25], "components": [{"type": "Sprite", "picture": "box"},
          {"type": "Button", "onClick": "Ping", "targetObject": "Logic"}]},
      {"name": "Corner", "position": [500, 300, 0], "components": [{"type": "Sprite", "picture": "box"},
          {"type": "Button", "onDown": "Ping", "onUp": "Add", "targetObject": "Logic"}]}
    ]}
  ]}})";

engine::ComponentRegistry inputRegistry() {
    engine::ComponentRegistry r;
    r.add<testing_support::Probe>();
    return r;
}

struct HitCase {
    float x, y;          // screen pixels from the bottom left of 1280x720
    const char* expect;  // name of the object hit, or "" for none
};

class Hits : public testing::TestWithParam<HitCase> {};

TEST_P(Hits, TheTopmostTappableObjectTakesTheTap) {
    TestWorld world({{"s.json", kInputDoc}}, inputRegistry());
    world.engine->boot();
    engine::GameObject* hit = world.engine->controlAt(GetParam().x, GetParam().y);
    EXPECT_EQ(hit ? hit->name() : std::string(), GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(Input, Hits,
                         testing::Values(
                             // Centre: the near world tile lies over the far one; the hidden panel (z -25) takes nothing.
                             HitCase{640, 360, "NearWorld"},
                             // The corner button, 500 and 300 reference pixels off the centre.
                             HitCase{1140, 660, "Corner"}, HitCase{10, 10, ""}));

TEST(Input, HandlersReachTheNamedObjectWithTheirArgument) {
    TestWorld world({{"s.json", kInputDoc}}, inputRegistry());
    world.engine->boot();
    EXPECT_TRUE(world.engine->tap(world.named("NearWorld")));
    EXPECT_TRUE(world.engine->tap(world.named("FarWorld")));
    EXPECT_FALSE(world.engine->tap(world.named("Logic"))) << "no control on it";
    EXPECT_EQ(world.events.log.back(), "ping logic");
    EXPECT_EQ(world.events.log[world.events.log.size() - 2], "add 7 logic");
}

TEST(Input, APressAndReleaseOnAControlCallDownUpAndClick) {
    TestWorld world({{"s.json", kInputDoc}}, inputRegistry());
    world.engine->boot();
    world.engine->pointerDown(1140, 660);
    EXPECT_TRUE(world.engine->pointer().held);
    EXPECT_TRUE(world.engine->pointer().wentDown);
    EXPECT_EQ(world.events.log.back(), "ping logic");
    world.frames(1);
    EXPECT_FALSE(world.engine->pointer().wentDown) << "went down in the frame that has passed";
    world.engine->pointerUp();
    EXPECT_EQ(world.events.log.back(), "add 0 logic");
    EXPECT_FALSE(world.engine->pointer().held);
}

// One press at a time: a second pointer that goes down while a hold control
// is held lets go of it first (its up handler runs, without a tap), so the
// control never goes on counting a hold nobody makes any more.
TEST(Input, ASecondPointerDownLetsGoOfTheHeldControlFirst) {
    TestWorld world({{"s.json", kInputDoc}}, inputRegistry());
    world.engine->boot();
    world.engine->pointerDown(1140, 660);
    EXPECT_EQ(world.events.log.back(), "ping logic");
    world.engine->pointerDown(640, 360);  // another finger, on the near world tile
    EXPECT_EQ(world.events.log.back(), "add 0 logic") << "the corner control was let go";
    const auto before = world.events.log.size();
    world.engine->pointerUp();
    EXPECT_EQ(world.events.log.size(), before + 1) << "only the tile's tap follows";
    EXPECT_EQ(world.events.log.back(), "add 7 logic");
}

// A pop-up's close button takes the object it reports to in its start step,
// as the game's buttons do.
class CloseButton final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CloseButton";
    engine::ComponentRef<testing_support::Probe> owner;
    void bind(engine::Binder& b) override {
        b.operation("Close", [this] { log("closed for " + owner->id); });
    }
    void onStart() override { owner.set(&scene().objectNamed("Logic").component<testing_support::Probe>()); }
};

// Opens the pop-up when tapped.
class PopUpOpener final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PopUpOpener";
    engine::TemplateRef popup;
    void bind(engine::Binder& b) override {
        b.field("popup", popup);
        b.operation("Open", [this] { scene().instantiate(popup); });
    }
};

// A control made since the last frame (a pop-up a tap has just opened) has
// not had its start step yet; a tap that reaches it before the next frame
// must find it started, as a finger would on a real screen.
TEST(Input, ATapOnAControlMadeSinceTheLastFrameFindsItStarted) {
    const char* doc = R"({"game": {"startScene": "S"},
      "pictures": {"box": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#FF0000"}]}},
      "templates": {"popup": {"name": "PopUp", "components": [{"type": "Sprite", "picture": "box"},
          {"type": "Button", "onClick": "Close"}, {"type": "CloseButton"}]}},
      "scene": {"name": "S", "index": 0, "objects": [
        {"name": "Logic", "components": [{"type": "Probe", "id": "logic", "logFrames": false}]},
        {"name": "Open", "position": [0, 0, 10], "components": [{"type": "PopUpOpener", "popup": "popup"},
            {"type": "Button", "onClick": "Open", "width": 1, "height": 1}]}]}})";
    engine::ComponentRegistry r = inputRegistry();
    r.add<CloseButton>();
    r.add<PopUpOpener>();
    for (bool byPointer : {false, true}) {
        SCOPED_TRACE(byPointer ? "a press and release" : "a tap");
        TestWorld world({{"s.json", doc}}, r);
        world.engine->boot();
        world.frames(1);
        ASSERT_TRUE(world.engine->tap(world.named("Open")));
        if (byPointer) {
            world.engine->pointerDown(640, 360);
            world.engine->pointerUp();
        } else {
            ASSERT_TRUE(world.engine->tap(world.named("PopUp")));
        }
        EXPECT_TRUE(world.events.faults.empty()) << world.events.faults.front();
        ASSERT_FALSE(world.events.log.empty());
        EXPECT_EQ(world.events.log.back(), "closed for logic");
    }
}

}  // namespace
