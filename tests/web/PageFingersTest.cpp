// Several fingers on the page's canvas at once, each under its own id, onto
// the game's one pointer: the newest drives, the older ones rest harmlessly.
#include "platform/web/PageFingers.h"

#include "support/Probes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

// At 1280x720: a hold control near the top right corner (page y 60 from the
// top) and a tappable tile in the middle.
const char* kDoc = R"({"game": {"startScene": "S"},
  "pictures": {"box": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#FF0000"}]},
               "tile": {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#00FF00"}]}},
  "scene": {"name": "S", "index": 0, "objects": [
    {"name": "Logic", "components": [{"type": "Probe", "id": "logic", "logFrames": false}]},
    {"name": "Tile", "position": [0, 0, 10], "components": [{"type": "Sprite", "picture": "tile"},
        {"type": "Button", "onClick": "Add", "passArgument": true, "argument": 7, "targetObject": "Logic"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Hold", "position": [500, 300, 0], "components": [{"type": "Sprite", "picture": "box"},
          {"type": "Button", "onDown": "Ping", "onUp": "Add", "targetObject": "Logic"}]}
    ]}
  ]}})";

constexpr float kHoldX = 1140, kHoldY = 60;  // page pixels, from the top left
constexpr float kTileX = 640, kTileY = 360;

class PageFingersTest : public testing::Test {
protected:
    PageFingersTest() : world({{"s.json", kDoc}}, registry()), fingers(*world.engine) { world.engine->boot(); }

    static engine::ComponentRegistry registry() {
        engine::ComponentRegistry r;
        r.add<testing_support::Probe>();
        return r;
    }

    std::vector<std::string> logSince(std::size_t from) const {
        return {world.events.log.begin() + std::ptrdiff_t(from), world.events.log.end()};
    }

    TestWorld world;
    engine::PageFingers fingers;
};

using Log = std::vector<std::string>;

TEST_F(PageFingersTest, PositionsReachTheGameCountedFromTheBottom) {
    fingers.down(1, 100, 20);
    EXPECT_FLOAT_EQ(world.engine->pointer().x, 100);
    EXPECT_FLOAT_EQ(world.engine->pointer().y, 700);
    fingers.move(1, 110, 700);
    EXPECT_FLOAT_EQ(world.engine->pointer().y, 20);
    fingers.up(1, 120, 710);
    EXPECT_FLOAT_EQ(world.engine->pointer().x, 120) << "the release is where the finger left";
    EXPECT_FALSE(world.engine->pointer().held);
}

// A palm rests on a control; the other hand taps the tile.
TEST_F(PageFingersTest, ASecondFingerTapsWhileTheFirstRests) {
    const std::size_t start = world.events.log.size();
    fingers.down(1, kHoldX, kHoldY);
    fingers.down(2, kTileX, kTileY);
    fingers.move(1, kTileX, kTileY);  // the resting finger slides: it drives nothing now
    fingers.up(2, kTileX, kTileY);
    EXPECT_EQ(logSince(start), (Log{"ping logic", "add 0 logic", "add 7 logic"}))
        << "the hold control is let go, then the tile is tapped";
    EXPECT_EQ(fingers.held(), 1u);

    const std::size_t later = world.events.log.size();
    fingers.move(1, kHoldX, kHoldY);
    fingers.up(1, kHoldX, kHoldY);
    EXPECT_EQ(logSince(later), Log{}) << "the resting finger leaves without a tap";
    EXPECT_FALSE(world.engine->pointer().held);
    EXPECT_EQ(fingers.held(), 0u);
}

// The older finger lifts first: the newer one still drives to its end.
TEST_F(PageFingersTest, TheNewestFingerDrivesWhenAnOlderOneLifts) {
    const std::size_t start = world.events.log.size();
    fingers.down(1, 10, 10);
    fingers.down(2, kHoldX, kHoldY);
    fingers.up(1, 10, 10);
    EXPECT_TRUE(world.engine->pointer().held);
    fingers.move(2, kHoldX + 5, kHoldY);
    EXPECT_FLOAT_EQ(world.engine->pointer().x, kHoldX + 5);
    fingers.up(2, kHoldX + 5, kHoldY);
    EXPECT_EQ(logSince(start), (Log{"ping logic", "add 0 logic"}));
    EXPECT_FALSE(world.engine->pointer().held);
}

TEST_F(PageFingersTest, StrayEventsChangeNothing) {
    fingers.move(1, 300, 300);  // a mouse passing over with no button down
    EXPECT_FLOAT_EQ(world.engine->pointer().x, 0);
    fingers.up(3, 300, 300);  // a finger never seen going down
    EXPECT_FALSE(world.engine->pointer().wentUp);
    fingers.down(1, kHoldX, kHoldY);
    const std::size_t pressed = world.events.log.size();
    fingers.down(1, kTileX, kTileY);  // the same id again: it is held already
    EXPECT_EQ(logSince(pressed), Log{});
    EXPECT_EQ(fingers.held(), 1u);
}

TEST_F(PageFingersTest, AHiddenPageLetsGoOfEveryFinger) {
    fingers.down(1, 10, 10);
    fingers.down(2, kHoldX, kHoldY);
    const std::size_t start = world.events.log.size();
    fingers.letGoAll();
    EXPECT_EQ(logSince(start), Log{"add 0 logic"});
    EXPECT_FALSE(world.engine->pointer().held);
    EXPECT_EQ(fingers.held(), 0u);
    fingers.up(2, kHoldX, kHoldY);  // the page comes back and the finger lifts
    EXPECT_EQ(logSince(start).size(), 1u);
}

}  // namespace
