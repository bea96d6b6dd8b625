// A rising button's lane floor worked out once answers, for every height,
// as working it out at that height does: at the edge to the bit, in windows
// of any shape, on a canvas moved off the origin.
#include "ride/RisingButton.h"

#include "platform/Camera.h"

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

}  // namespace
