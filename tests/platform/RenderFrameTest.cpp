// Frames as the window's renderer draws them, read back pixel by pixel: see-
// through and opaque pieces keep their order and their blending, turned
// pictures land where they should, pictures off the screen cost nothing,
// and the ads overlay lies over the game.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include "platform/SimulatedAds.h"
#include "platform/sdl/AdsOverlay.h"
#include "platform/sdl/SceneRenderer.h"

namespace engine {
namespace {

// 640x360: 36 pixels to the world unit, the origin at (320, 180), y down.
const char* kFrameScene = R"({"game": {"startScene": "F"},
  "pictures": {
    "night":   {"shapes": [{"rect": [-20, -20, 40, 40], "fill": "#000000"}]},
    "glass":   {"shapes": [{"rect": [-1, -1, 2, 2], "fill": "#FFFFFF80"}]},
    "target":  {"shapes": [{"circle": [0, 0, 1], "fill": "#FFFFFF80"}, {"circle": [0, 0, 0.5], "fill": "#FF0000"}]},
    "bar":     {"shapes": [{"rect": [-2, -0.25, 4, 0.5], "fill": "#00FF00"}]},
    "one":     {"shapes": [{"circle": [0, 0, 1], "fill": "#0000FF"}]},
    "two":     {"shapes": [{"circle": [-30, 0, 1], "fill": "#0000FF"}, {"circle": [30, 0, 1], "fill": "#0000FF"}]}
  },
  "animators": {"turned": {"parameters": {}, "default": "s",
      "states": {"s": {"length": 1, "loop": true, "rotation": [[0, 90]]}}, "transitions": []}},
  "scene": {"name": "F", "index": 0, "objects": [
    {"name": "Night", "position": [0, 0, 50], "components": [{"type": "Sprite", "picture": "night"}]},
    {"name": "Glass", "position": [-5, 2, 10], "components": [{"type": "Sprite", "picture": "glass"}]},
    {"name": "Target", "position": [-5, -2, 10], "components": [{"type": "Sprite", "picture": "target"}]},
    {"name": "Bar", "position": [5, 0, 10], "components": [{"type": "Sprite", "picture": "bar"},
                                                        {"type": "Animator", "controller": "turned"}]},
    {"name": "Circles", "position": [0, 0, 10], "components": [{"type": "Sprite", "picture": "one"}]}
  ]}})";

class RenderFrame : public OffscreenFrame {
protected:
    void SetUp() override { open(kFrameScene, 640, 360); }
};

TEST_F(RenderFrame, SeeThroughPiecesBlendAndOpaqueOnesCoverInTheirOrder) {
    ASSERT_TRUE(problems.empty());
    render();
    EXPECT_TRUE(nearColour(atWorld(-5, 2), 0x808080)) << std::hex << atWorld(-5, 2) << ": half white over black";
    EXPECT_TRUE(nearColour(atWorld(-5, -2), 0xFF0000)) << std::hex << atWorld(-5, -2) << ": the opaque dot over the glass";
    EXPECT_TRUE(nearColour(atWorld(-5.75f, -2), 0x808080)) << std::hex << atWorld(-5.75f, -2) << ": the glass round it";
    EXPECT_TRUE(nearColour(atWorld(-3.5f, 2), 0x000000)) << "the night beside it";
}

TEST_F(RenderFrame, ATurnedPictureLandsInPlace) {
    render();
    // The bar, 4 wide and half a unit tall, is turned upright by its pose.
    EXPECT_TRUE(nearColour(atWorld(5, 1.5f), 0x00FF00)) << std::hex << atWorld(5, 1.5f);
    EXPECT_TRUE(nearColour(atWorld(5, -1.5f), 0x00FF00));
    EXPECT_TRUE(nearColour(atWorld(6.5f, 0), 0x000000)) << "not across any more";
}

TEST_F(RenderFrame, APictureOffTheScreenIsNotDrawn) {
    render();
    const std::size_t all = game->stats().quads;
    ASSERT_GT(all, 0u);
    game->engine().scene().objectNamed("Circles").setPosition({40, 0, 10});
    render();
    EXPECT_EQ(game->stats().quads, all - 1);
    EXPECT_TRUE(nearColour(atWorld(0, 0), 0x000000));
}

TEST_F(RenderFrame, TheAdsOverlayLiesOverTheGame) {
    auto banner = game->ads().createBanner("b", AdSize::anchoredAdaptiveLandscape(640), AdPosition::Bottom);
    banner->load({});
    for (int i = 0; i < 60; ++i) game->step(1.0 / 60);
    render();
    EXPECT_TRUE(nearColour(atScreen(4, 356), 0xECEFF1)) << std::hex << atScreen(4, 356) << ": the banner strip";
    EXPECT_TRUE(nearColour(atWorld(0, 0), 0x0000FF)) << "above it the game shows";

    auto video = game->ads().createRewarded("v");
    video->load({});
    for (int i = 0; i < 60; ++i) game->step(1.0 / 60);
    video->show();
    game->step(1.0 / 60);
    ASSERT_TRUE(game->ads().video());
    render();
    // Reference pixels (720 to the height) around the middle: the card's sky at (-300, 100).
    EXPECT_TRUE(nearColour(atScreen(320 - 150, 180 - 50), 0xB3E5FC)) << std::hex << atScreen(170, 130);
    EXPECT_LT((atScreen(2, 180) >> 16) & 0xFF, 0x40) << "the dark backdrop covers the game to the edges";
    const Rect close = videoCloseArea(game->screen());
    EXPECT_TRUE(nearColour(atScreen(int(close.x + close.w / 2), 360 - int(close.y + close.h / 2)), 0x37474F, 8))
        << "the close control's cross";
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
