// A rising button's lane floor worked out once answers, for every height,
// as working it out at that height does: at the edge to the bit, in windows
// of any shape, on a canvas moved off the origin. A button that keeps its
// floor from frame to frame shows as the floor worked out afresh would show
// it, whatever it rests on changes.
#include "ride/RisingButton.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "ride/RideWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using trainride::LaneFloor;

// The floor as the canvas lays itself out for a screen (Canvas::fit).
LaneFloor floorFor(int width, int height, float canvasY, float pictureBottom) {
    const float w = float(width), h = float(height);
    const float perReference = std::min(w / 1280, h / 720);
    return LaneFloor{canvasY, 720, engine::kViewHeight / h * perReference, h / perReference / 2, pictureBottom};
}

TEST(LaneFloor, TheLowestClearingHeightAnswersAsTheFloorDoes) {
    const LaneFloor floors[] = {
        floorFor(1280, 720, 0, -60),     floorFor(2340, 1080, 0, -51),  floorFor(1024, 768, 0, -37.5f),
        floorFor(800, 1280, 3.7f, -60),  floorFor(1, 1, -2.25f, 0),     floorFor(3840, 1600, 0, 12.75f),
    };
    for (const LaneFloor& floor : floors) {
        const std::optional<float> lowest = floor.lowestClearing();
        ASSERT_TRUE(lowest.has_value());
        ASSERT_TRUE(std::isfinite(*lowest));
        float y = *lowest;
        for (int i = 0; i < 300; ++i) y = std::nextafter(y, -std::numeric_limits<float>::infinity());
        for (int i = 0; i < 600; ++i, y = std::nextafter(y, std::numeric_limits<float>::infinity()))
            ASSERT_EQ(y >= *lowest, floor.clearedAt(y)) << "y " << y << ", half height " << floor.halfHeight;
        for (float coarse = -12; coarse < 12; coarse += 0.0137f)
            ASSERT_EQ(coarse >= *lowest, floor.clearedAt(coarse)) << "y " << coarse;
    }
}

TEST(LaneFloor, AFloorThatCannotBeWorkedOutOnceIsAnsweredHeightByHeight) {
    LaneFloor flat = floorFor(1280, 720, 0, -60);
    flat.canvasUnit = 0;  // a canvas scaled flat
    EXPECT_FALSE(flat.lowestClearing().has_value());
    LaneFloor lost = floorFor(1280, 720, 0, -60);
    lost.pictureBottom = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(lost.lowestClearing().has_value());
}

// The floor of a button where it stands now, worked out from the canvas,
// the button and its picture as they are.
LaneFloor freshFloorOf(const engine::GameObject& button) {
    const engine::Canvas& canvas = *engine::canvasOf(button);
    const engine::GameObject& canvasObject = canvas.gameObject();
    const engine::Sprite& sprite = button.component<engine::Sprite>();
    return LaneFloor{canvasObject.position().y, canvas.referenceHeight, canvasObject.localScale().y,
                     canvas.halfHeight(), sprite.picture->bounds.y * button.localScale().y};
}

engine::GameObject& liveButton(ride_testing::RideWorld& r) {
    for (engine::GameObject* child : r.world->named("Canvas").children())
        if (!child->destroyPending() && child->componentOfType("keiteki_BTN")) return *child;
    throw engine::MissingObject("no live horn button");
}

// Moves the button to a height by a move of its own, which leaves what its
// placement rests on as it was.
void moveTo(engine::GameObject& button, float y) { button.translate({0, y - button.position().y, 0}); }

TEST(LaneFloor, AButtonShowsAsTheFloorWorkedOutAfreshAfterAnythingItRestsOnChanges) {
    struct Change {
        const char* what;
        void (*apply)(ride_testing::RideWorld&, engine::GameObject& button, const engine::PictureDesc& taller);
    };
    const Change changes[] = {
        {"a taller screen", [](auto& r, auto&, auto&) { r.world->engine->setScreen({800, 1280}); }},
        {"a squarer screen", [](auto& r, auto&, auto&) { r.world->engine->setScreen({1024, 768}); }},
        {"the canvas moved", [](auto& r, auto&, auto&) { r.world->named("Canvas").translate({0, 0.5f, 0}); }},
        {"the canvas placed", [](auto& r, auto&, auto&) { r.world->named("Canvas").setLocalPosition({0, -0.75f, 0}); }},
        {"the canvas scaled", [](auto& r, auto&, auto&) {
             engine::GameObject& canvas = r.world->named("Canvas");
             const engine::Vec3 s = canvas.localScale();
             canvas.setLocalScale({s.x * 1.25f, s.y * 1.25f, s.z});
         }},
        {"the button scaled", [](auto&, auto& button, auto&) { button.setLocalScale({1, 1.5f, 1}); }},
        {"another picture", [](auto&, auto& button, auto& taller) {
             button.template component<engine::Sprite>().picture = engine::PictureRef(&taller);
         }},
        {"under another canvas", [](auto& r, auto& button, auto&) {
             engine::GameObject& other = r.world->scene().createObject("Other canvas");
             other.setLocalPosition({0, 1.25f, 0});
             r.world->scene().template addComponent<engine::Canvas>(other);
             button.setParent(&other, true);
         }},
    };
    for (const Change& change : changes) {
        engine::PictureDesc taller;
        taller.name = "taller";
        taller.bounds = {-60, -150, 120, 300};
        ride_testing::RideWorld r;  // the lever in neutral: the buttons stand still
        engine::GameObject& button = liveButton(r);
        const engine::Sprite& sprite = button.component<engine::Sprite>();
        // Just above its floor's edge, where the button learns the floor.
        const std::optional<float> before = freshFloorOf(button).lowestClearing();
        ASSERT_TRUE(before.has_value());
        moveTo(button, *before + 0.01f);
        r.frames(1);
        ASSERT_TRUE(sprite.visible) << change.what;
        change.apply(r, button, taller);
        // Half way between the edges before and after, the two floors disagree.
        const std::optional<float> after = freshFloorOf(button).lowestClearing();
        ASSERT_TRUE(after.has_value()) << change.what;
        moveTo(button, *before + (*after - *before) / 2);
        r.frames(1);  // the lever may move with the canvas: the button may rise a little
        const float y = button.position().y;
        ASSERT_NE(y >= *before, y >= *after) << change.what << ": the edges are too close to tell apart";
        EXPECT_EQ(sprite.visible, freshFloorOf(button).clearedAt(y)) << change.what;
    }
}

TEST(LaneFloor, AButtonTakenOffTheCanvasKeepsWhatItShowed) {
    ride_testing::RideWorld r;
    engine::GameObject& button = liveButton(r);
    const engine::Sprite& sprite = button.component<engine::Sprite>();
    moveTo(button, *freshFloorOf(button).lowestClearing() + 0.01f);
    r.frames(1);
    ASSERT_TRUE(sprite.visible);
    button.setParent(nullptr, true);
    moveTo(button, -8);
    r.frames(1);
    EXPECT_TRUE(sprite.visible);
}

}  // namespace
