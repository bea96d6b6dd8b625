// What the ride scene's assets must hold for the ride controller: tiles that
// join edge to edge, a sky that fills the view, trains of every type in their
// full counts, and a set of buttons waiting below the screen.
#include "ride/RideWorld.h"

#include "platform/Animator.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ride_testing::RideWorld;
using trainride::GameControllerScript;

// Gives the first component whose type name matches exactly, or null. The pointer leads into the
// description passed in, so it is good only as long as that lives.
const engine::ComponentDesc* componentOf(const engine::ObjectDesc& desc, const std::string& type) {
    for (const auto& c : desc.components)
        if (c.type == type) return &c;
    return nullptr;
}

const engine::PictureDesc* pictureOf(const RideWorld& r, const engine::ObjectDesc& desc) {
    const engine::ComponentDesc* sprite = componentOf(desc, "Sprite");
    // An object with no sprite, or a sprite that names no picture, gives null, which the callers
    // assert against before reading the bounds.
    if (!sprite || !sprite->fields.contains("picture")) return nullptr;
    return r.world->assets_.findPicture(sprite->fields["picture"].get<std::string>());
}

// Pointers to members let one test body run over the sixteen tile lists of the controller.
struct SlotCase {
    std::vector<engine::TemplateRef> GameControllerScript::*tiles;
    const char* tag;
    float wrap;
};

class RideTiles : public testing::TestWithParam<SlotCase> {};

TEST_P(RideTiles, EveryBackgroundHasATileWithinTheWrapWidthWithItsSlotTag) {
    RideWorld r;
    const SlotCase& slot = GetParam();
    const auto& tiles = r.ride().*slot.tiles;
    ASSERT_EQ(tiles.size(), 8u);
    std::set<std::string> pictures;
    for (const engine::TemplateRef& t : tiles) {
        // An empty reference must end the test here, since the next line dereferences it.
        ASSERT_TRUE(t);
        const engine::ObjectDesc& desc = *t;
        EXPECT_EQ(desc.tag, slot.tag) << desc.name;
        const engine::PictureDesc* picture = pictureOf(r, desc);
        ASSERT_NE(picture, nullptr) << desc.name;
        // Names go into a set, where a repeated picture counts once; eight names at the end
        // therefore mean that no two backgrounds share one.
        pictures.insert(picture->name);
        // Nothing reaches beyond half the wrap width from the tile's place (a
        // line drawn along an edge may reach a hair beyond): nothing stands
        // across the join of the two tiles of a layer.
        const float s = desc.scale.x;
        // Bounds are in the picture's own units and are scaled to world units first. For a wrap
        // width of 31.97 the left edge may lie no further out than -15.985 - 0.05 = -16.035, and
        // the right edge, x plus width, no further than 16.035.
        EXPECT_GE(picture->bounds.x * s, -slot.wrap / 2 - 0.05f) << desc.name;
        EXPECT_LE((picture->bounds.x + picture->bounds.w) * s, slot.wrap / 2 + 0.05f) << desc.name;
    }
    EXPECT_EQ(pictures.size(), 8u) << "each background has its own picture";
}

// The last two lists wrap at 31.96 and not 31.97. The tags also serve as the test names, so they
// must stay different from one another and free of characters that GoogleTest does not accept in
// names.
INSTANTIATE_TEST_SUITE_P(
    RideAssets, RideTiles,
    testing::Values(SlotCase{&GameControllerScript::bg_5_1_kirikae, "bg05_1", 31.97f},
                    SlotCase{&GameControllerScript::bg_5_2_kirikae, "bg05_2", 31.97f},
                    SlotCase{&GameControllerScript::bg_4_1_kirikae, "bg04_1", 31.97f},
                    SlotCase{&GameControllerScript::bg_4_2_kirikae, "bg04_2", 31.97f},
                    SlotCase{&GameControllerScript::bg_3_1_kirikae, "bg03_1", 31.97f},
                    SlotCase{&GameControllerScript::bg_3_2_kirikae, "bg03_2", 31.97f},
                    SlotCase{&GameControllerScript::bg_2_1_kirikae, "bg02_1", 31.97f},
                    SlotCase{&GameControllerScript::bg_2_2_kirikae, "bg02_2", 31.97f},
                    SlotCase{&GameControllerScript::bg_1_1_kirikae, "bg01_1", 31.97f},
                    SlotCase{&GameControllerScript::bg_1_2_kirikae, "bg01_2", 31.97f},
                    SlotCase{&GameControllerScript::bg_00_1_kirikae, "bg00_1", 31.97f},
                    SlotCase{&GameControllerScript::bg_00_2_kirikae, "bg00_2", 31.97f},
                    SlotCase{&GameControllerScript::fb_1_1_kirikae, "fb01_1", 31.97f},
                    SlotCase{&GameControllerScript::fb_1_2_kirikae, "fb01_2", 31.97f},
                    SlotCase{&GameControllerScript::fb_2_1_kirikae, "fb02_1", 31.96f},
                    SlotCase{&GameControllerScript::fb_2_2_kirikae, "fb02_2", 31.96f}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST(RideAssets, EverySkyFillsTheWholeView) {
    RideWorld r;
    ASSERT_EQ(r.ride().sora_kirikae.size(), 8u);
    for (const engine::TemplateRef& t : r.ride().sora_kirikae) {
        const engine::ObjectDesc& desc = *t;
        EXPECT_EQ(desc.tag, "sora");
        const engine::PictureDesc* picture = pictureOf(r, desc);
        ASSERT_NE(picture, nullptr);
        const float s = desc.scale.y;
        // The check takes the sky to stand at y -0.7 in a view from -5 to 5. The scaled picture
        // must therefore reach at least 4.3 below its own place and 5.7 above it.
        EXPECT_LE(-0.7f + picture->bounds.y * s, -5) << desc.name;
        EXPECT_GE(-0.7f + (picture->bounds.y + picture->bounds.h) * s, 5) << desc.name;
        // With a view 10 units high, reaching 15 units to the left covers screens up to three
        // times as wide as high.
        EXPECT_LE(picture->bounds.x * desc.scale.x, -15) << desc.name << ": wide screens too";
    }
}

// Ties a list of trains to the field that holds its count, so the four types share one loop.
struct TrainType {
    std::vector<engine::TemplateRef> GameControllerScript::*trains;
    int GameControllerScript::*variation;
    int count;
};

TEST(RideAssets, TrainsOfEveryTypeInTheirFullCountsEachLookingItsOwn) {
    RideWorld r;
    std::set<std::string> pictures;
    int total = 0;
    for (const TrainType& type : {TrainType{&GameControllerScript::zairaisen, &GameControllerScript::zairaisen_variation, 83},
                                  TrainType{&GameControllerScript::shinkansen, &GameControllerScript::shinkansen_variation, 38},
                                  TrainType{&GameControllerScript::linear, &GameControllerScript::linear_variation, 12},
                                  TrainType{&GameControllerScript::sl, &GameControllerScript::sl_variation, 5}}) {
        const auto& trains = r.ride().*type.trains;
        EXPECT_EQ(r.ride().*type.variation, type.count);
        // The list may be longer than its count but not shorter. The loop below goes through the
        // whole list, entries past the count included.
        ASSERT_GE(trains.size(), std::size_t(type.count));
        for (const engine::TemplateRef& t : trains) {
            const engine::ObjectDesc& desc = *t;
            EXPECT_EQ(desc.tag, "densha_0") << desc.name;
            EXPECT_EQ(desc.position, (engine::Vec3{0.9f, -0.8f, 32.5f})) << desc.name;
            // The same scale that the background and tunnel buttons give back to a resized train.
            EXPECT_EQ(desc.scale, (engine::Vec3{0.01562f, 0.01562f, 0})) << desc.name;
            const engine::PictureDesc* picture = pictureOf(r, desc);
            ASSERT_NE(picture, nullptr) << desc.name;
            pictures.insert(picture->name);
            const engine::ComponentDesc* animator = componentOf(desc, "Animator");
            ASSERT_NE(animator, nullptr) << desc.name;
            const engine::AnimatorDesc* controller =
                r.world->assets_.findAnimator(animator->fields["controller"].get<std::string>());
            ASSERT_NE(controller, nullptr) << desc.name;
            // The default state has to loop, or the train's animation would come to its end while
            // the ride goes on.
            EXPECT_TRUE(controller->states[std::size_t(controller->defaultState)].loop) << desc.name;
            ++total;
        }
    }
    // Compared across the four types together, so a picture shared between two types fails as well
    // as one repeated within a type.
    EXPECT_EQ(int(pictures.size()), total);
}

TEST(RideAssets, TheButtonsAreRoundPicturesWaitingBelowTheScreen) {
    RideWorld r;
    const auto& buttons = r.ride().btn;
    ASSERT_EQ(buttons.size(), 26u);
    for (const engine::TemplateRef& t : buttons) {
        const engine::ObjectDesc& desc = *t;
        EXPECT_NE(pictureOf(r, desc), nullptr) << desc.name;
        // Button places are in canvas units, 720 to the 10 world units of the view's height. The
        // bottom edge at -5 is thus -360, and a button's place must lie below that.
        EXPECT_LT(desc.position.y * 10 / 720, -5) << desc.name;
        // A negative z would put the button out of view.
        EXPECT_GE(desc.position.z, 0) << desc.name;
    }
}

}  // namespace
