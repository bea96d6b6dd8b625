// What the window draws and in which order: the world back to front, the
// user interface over it, nothing in front of the camera, hidden or off the
// screen; and where each picture lands, poses and mirroring included.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/DrawList.h"

#include "platform/Sprite.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// Boots a small world from the JSON below, builds its draw list and checks the order, pictures,
// alpha and transforms of the items rather than pixels. Each test runs on a fresh fixture, so what
// it changes in the scene can't reach another test. The fixture's helpers build the list anew from
// the live scene at every call, so a moved or hidden object shows in the next call. The expected
// orders rest on the z values and on the order of the objects in the JSON, so adding or reordering
// objects here changes them.
const char* kScene = R"({"game": {"startScene": "S"},
  "pictures": {"tile": {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#FF0000"}]},
               "other": {"shapes": [{"circle": [0, 0, 1], "fill": "#00FF00"}]}},
  "animators": {"pose": {"parameters": {}, "default": "held",
      "states": {"held": {"length": 1, "loop": true, "scale": [[0, 2]], "offset": [[0, 1, 0]],
                          "rotation": [[0, 90]], "alpha": [[0, 0.5]], "picture": [[0, "other"]]}},
      "transitions": []}},
  "scene": {"name": "S", "index": 0, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "UiNear", "position": [100, 50, 0], "components": [{"type": "Sprite", "picture": "tile"}]},
      {"name": "UiFar", "position": [0, 0, 5], "components": [{"type": "Sprite", "picture": "tile"}]},
      {"name": "UiLate", "position": [0, 0, 0], "components": [{"type": "Sprite", "picture": "tile"},
                                                              {"type": "Text", "text": "hi"}]},
      {"name": "UiHidden", "position": [0, 0, -25], "components": [{"type": "Sprite", "picture": "tile"}]}
    ]},
    {"name": "Near", "position": [2, 1, 10], "scale": [0.5, 0.5, 1], "components": [{"type": "Sprite", "picture": "tile"}]},
    {"name": "Far", "position": [0, 0, 40], "components": [{"type": "Sprite", "picture": "tile"}]},
    {"name": "NearLater", "position": [0, 0, 10], "scale": [-1, 1, 1], "components": [{"type": "Sprite", "picture": "tile"}]},
    {"name": "BehindCamera", "position": [0, 0, -1], "components": [{"type": "Sprite", "picture": "tile"}]},
    {"name": "Inactive", "active": false, "components": [{"type": "Sprite", "picture": "tile"}], "children": [
      {"name": "ChildOfInactive", "components": [{"type": "Sprite", "picture": "tile"}]}]},
    {"name": "Invisible", "components": [{"type": "Sprite", "picture": "tile", "visible": false}]},
    {"name": "NoPicture", "components": [{"type": "Sprite"}]},
    {"name": "OffScreen", "position": [100, 0, 1], "components": [{"type": "Sprite", "picture": "tile"}]},
    {"name": "AtTheEdge", "position": [9.5, 0, 1], "components": [{"type": "Sprite", "picture": "tile"}]},
    {"name": "Posed", "position": [0, 0, 5], "components": [{"type": "Sprite", "picture": "tile"},
                                                           {"type": "Animator", "controller": "pose"}],
     "children": [{"name": "PosedChild", "position": [1, 0, 0], "components": [{"type": "Sprite", "picture": "tile"}]}]}
  ]}})";

class DrawOrder : public testing::Test {
protected:
    // The body runs after both members are built, so the builder already has the assets when the
    // start scene is booted.
    DrawOrder() : world(std::map<std::string, std::string>{{"s.json", kScene}}) { world.engine->boot(); }

    const std::vector<DrawItem>& items() { return builder.build(world.scene(), world.engine->screen()); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        // One object can give two items, a picture and a text, so the text is marked to tell them
        // apart: UiLate gives "UiLate" and "UiLate:text".
        for (const DrawItem& item : items())
            out.push_back(item.object->name() + (item.kind == DrawItem::Kind::Text ? ":text" : ""));
        return out;
    }
    // Finds an object's picture and passes over a text of the same name. An object that was left
    // out of the list throws, which fails the test with its name.
    const DrawItem& item(const std::string& name) {
        for (const DrawItem& i : items())
            if (i.object->name() == name && i.kind == DrawItem::Kind::Picture) return i;
        throw std::runtime_error(name + " is not drawn");
    }

    testing_support::TestWorld world;
    // Must stay declared after the world, since members are initialised in that order and this one
    // takes the world's assets.
    DrawListBuilder builder{world.assets_};
};

TEST_F(DrawOrder, WorldBackToFrontThenTheUserInterfaceFartherFirstThenLaterOnTop) {
    // The world goes by falling z: 40, 10, 10, 5, 5, 1. Near and NearLater tie at 10 and keep
    // their scene order. AtTheEdge spans x 8.5 to 10.5 and the screen ends at 640 / 72, about 8.9,
    // so a part of it still shows; OffScreen starts at 99.
    const std::vector<std::string> expected = {"Far",    "Near",   "NearLater", "Posed",  "PosedChild", "AtTheEdge",
                                               "UiFar", "UiNear", "UiLate",    "UiLate:text"};
    EXPECT_EQ(names(), expected);
}

TEST_F(DrawOrder, WhatChangesBetweenFramesIsSeenInTheNext) {
    world.named("Invisible").component<Sprite>().visible = true;
    world.named("Far").setActive(false);
    world.named("Near").setPosition({2, 1, -0.5f});  // moved in front of the camera
    // From z 0 to z 10, past UiFar's 5, so the two change places in the list.
    world.named("UiNear").setLocalPosition({100, 50, 10});
    // Invisible has no position of its own and lies at z 0, which is still drawn, after AtTheEdge
    // at z 1; Near at -0.5 is not.
    const std::vector<std::string> expected = {"NearLater", "Posed", "PosedChild", "AtTheEdge", "Invisible",
                                               "UiNear",    "UiFar", "UiLate",     "UiLate:text"};
    EXPECT_EQ(names(), expected);
}

// Takes a point in the picture's own units, y up, to screen pixels, y down.
Point screenOf(const DrawItem& item, Point local) { return item.toScreen.apply(local); }

TEST_F(DrawOrder, PicturesLandWhereTheCameraShowsTheirObjects) {
    // 72 pixels to the world unit at 1280x720, y down on the screen.
    const DrawItem& near = item("Near");
    EXPECT_FLOAT_EQ(screenOf(near, {0, 0}).x, 640 + 2 * 72);
    EXPECT_FLOAT_EQ(screenOf(near, {0, 0}).y, 360 - 72);
    EXPECT_FLOAT_EQ(screenOf(near, {1, 1}).x - screenOf(near, {0, 0}).x, 36) << "half scale";
    EXPECT_FLOAT_EQ(screenOf(near, {1, 1}).y - screenOf(near, {0, 0}).y, -36) << "up in the world is up";
    // The user interface counts reference pixels: 720 to the screen's height.
    const DrawItem& ui = item("UiNear");
    // Counted from the middle of the screen: 640 + 100 across and 360 - 50 down. At 720 high one
    // reference pixel is one screen pixel.
    EXPECT_NEAR(screenOf(ui, {0, 0}).x, 740, 1e-3);
    EXPECT_NEAR(screenOf(ui, {0, 0}).y, 310, 1e-3);
    EXPECT_NEAR(screenOf(ui, {10, 0}).x - screenOf(ui, {0, 0}).x, 10, 1e-3);
    EXPECT_TRUE(ui.userInterface);
    EXPECT_FALSE(near.userInterface);
}

TEST_F(DrawOrder, ANegativeXScaleMirrors) {
    const DrawItem& mirrored = item("NearLater");
    EXPECT_TRUE(mirroredOnScreen(mirrored.toScreen));
    EXPECT_LT(screenOf(mirrored, {1, 0}).x, screenOf(mirrored, {0, 0}).x) << "its right is the screen's left";
    // Near's transform also turns y over, as every upright picture's does on a y-down screen; that
    // flip alone must not count as mirroring.
    EXPECT_FALSE(mirroredOnScreen(item("Near").toScreen));
}

// The pose has a single key at time 0 in each track, so its values hold without stepping the
// world.
TEST_F(DrawOrder, APoseMovesTurnsScalesFadesAndSwapsThePictureOfTheWholeBranch) {
    const DrawItem& posed = item("Posed");
    EXPECT_EQ(posed.picture, world.assets_.findPicture("other"));
    EXPECT_FLOAT_EQ(posed.alpha, 0.5f);
    // Offset by one unit to the right, turned a quarter to the left, twice as large.
    EXPECT_NEAR(screenOf(posed, {0, 0}).x, 640 + 72, 1e-3);
    // Scale first, then turn, then offset: (1, 0) becomes (2, 0), then (0, 2), then (1, 2), which
    // is 72 pixels right of the middle and 144 above it.
    EXPECT_NEAR(screenOf(posed, {1, 0}).y, 360 - 2 * 72, 1e-3) << "its right now points up";
    const DrawItem& child = item("PosedChild");
    EXPECT_EQ(child.picture, world.assets_.findPicture("tile")) << "the swap is the posed object's own";
    EXPECT_FLOAT_EQ(child.alpha, 0.5f) << "a fade fades the children too";
    // The child's place, (1, 0) in its parent, goes through the same scale, turn and offset and
    // ends at (1, 2) too.
    EXPECT_NEAR(screenOf(child, {0, 0}).x, 640 + 72, 1e-3);
    EXPECT_NEAR(screenOf(child, {0, 0}).y, 360 - 2 * 72, 1e-3) << "carried round with its parent";
}

// The two items differ only in kind, so nothing but the kind can decide between them.
TEST(DrawOrderRule, ObjectsWithEqualPlacesKeepTheirPictureUnderTheirText) {
    DrawItem picture, text;
    text.kind = DrawItem::Kind::Text;
    EXPECT_TRUE(drawnBefore(picture, text));
    EXPECT_FALSE(drawnBefore(text, picture));
    // An item never comes before itself: the standard sorts need such a strict comparison.
    EXPECT_FALSE(drawnBefore(picture, picture));
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
