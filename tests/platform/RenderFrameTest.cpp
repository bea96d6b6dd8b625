// Frames as the window's renderer draws them, read back pixel by pixel: see-
// through and opaque pieces keep their order and their blending, upright and
// turned boxes land where they should, pieces off the screen cost nothing,
// and the ads overlay lies over the game.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/WindowGame.h"

#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SimulatedAds.h"
#include "platform/Sprite.h"
#include "platform/sdl/AdsOverlay.h"
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

// 640x360: 36 pixels to the world unit, the origin at (320, 180), y down.
const char* kScene = R"({"game": {"startScene": "F"},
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

class RenderFrame : public testing::Test {
protected:
    RenderFrame() {
        assets = AssetLibrary::fromDocuments({{"f.json", kScene}}, problems);
        folder = std::filesystem::path(testing::TempDir()) /
                 ("render-frame-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        DesktopOptions options;
        options.preferences = (folder / "prefs.json").string();
        options.width = 640;
        options.height = 360;
        options.online = false;
        options.seed = 1;
        game = std::make_unique<WindowGame>(options, assets, registry, WindowGame::Target::Offscreen, console);
        game->boot();
        game->step(1.0 / 60);
    }
    ~RenderFrame() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }

    void render() {
        game->render();
        pixels.assign(640 * 360, 0);
        ASSERT_EQ(SDL_RenderReadPixels(game->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4), 0);
    }
    // The pixel at world (x, y), as 0xRRGGBB.
    unsigned atWorld(float x, float y) const { return atScreen(int(320 + x * 36), int(180 - y * 36)); }
    unsigned atScreen(int x, int y) const { return pixels[std::size_t(y * 640 + x)] & 0xFFFFFF; }
    void show(const char* object, const char* picture) {
        game->engine().scene().objectNamed(object).component<Sprite>().picture = PictureRef(assets.findPicture(picture));
    }

    ComponentRegistry registry;
    std::vector<AssetProblem> problems;
    AssetLibrary assets;
    std::filesystem::path folder;
    std::ostringstream console;
    std::unique_ptr<WindowGame> game;
    std::vector<Uint32> pixels;
};

bool near(unsigned rgb, unsigned expected, int tolerance = 3) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

TEST_F(RenderFrame, SeeThroughPiecesBlendAndOpaqueOnesCoverInTheirOrder) {
    ASSERT_TRUE(problems.empty());
    render();
    EXPECT_TRUE(near(atWorld(-5, 2), 0x808080)) << std::hex << atWorld(-5, 2) << ": half white over black";
    EXPECT_TRUE(near(atWorld(-5, -2), 0xFF0000)) << std::hex << atWorld(-5, -2) << ": the opaque dot over the glass";
    EXPECT_TRUE(near(atWorld(-5.75f, -2), 0x808080)) << std::hex << atWorld(-5.75f, -2) << ": the glass round it";
    EXPECT_TRUE(near(atWorld(-3.5f, 2), 0x000000)) << "the night beside it";
}

TEST_F(RenderFrame, UprightBoxesAreRectangleFillsAndTurnedOnesStillLandInPlace) {
    render();
    EXPECT_GT(game->stats().boxes, 0u) << "upright boxes go to SDL as rectangles";
    // The bar, 4 wide and half a unit tall, is turned upright by its pose.
    EXPECT_TRUE(near(atWorld(5, 1.5f), 0x00FF00)) << std::hex << atWorld(5, 1.5f);
    EXPECT_TRUE(near(atWorld(5, -1.5f), 0x00FF00));
    EXPECT_TRUE(near(atWorld(6.5f, 0), 0x000000)) << "not across any more";
}

TEST_F(RenderFrame, APieceOffTheScreenCostsNoTriangles) {
    render();
    const std::size_t one = game->stats().triangles;
    ASSERT_GT(one, 0u);
    show("Circles", "two");
    for (float x : {30.0f, -30.0f}) {  // either circle in the middle, the other far off
        game->engine().scene().objectNamed("Circles").setPosition({x, 0, 10});
        render();
        EXPECT_EQ(game->stats().triangles, one) << x;
        EXPECT_TRUE(near(atWorld(0, 0), 0x0000FF));
    }
}

TEST_F(RenderFrame, TheAdsOverlayLiesOverTheGame) {
    auto banner = game->ads().createBanner("b", AdSize::anchoredAdaptiveLandscape(640), AdPosition::Bottom);
    banner->load({});
    for (int i = 0; i < 60; ++i) game->step(1.0 / 60);
    render();
    EXPECT_TRUE(near(atScreen(4, 356), 0xECEFF1)) << std::hex << atScreen(4, 356) << ": the banner strip";
    EXPECT_TRUE(near(atWorld(0, 0), 0x0000FF)) << "above it the game shows";

    auto video = game->ads().createRewarded("v");
    video->load({});
    for (int i = 0; i < 60; ++i) game->step(1.0 / 60);
    video->show();
    game->step(1.0 / 60);
    ASSERT_TRUE(game->ads().video());
    render();
    // Reference pixels (720 to the height) around the middle: the card's sky at (-300, 100).
    EXPECT_TRUE(near(atScreen(320 - 150, 180 - 50), 0xB3E5FC)) << std::hex << atScreen(170, 130);
    EXPECT_LT((atScreen(2, 180) >> 16) & 0xFF, 0x40) << "the dark backdrop covers the game to the edges";
    const Rect close = videoCloseArea(game->screen());
    EXPECT_TRUE(near(atScreen(int(close.x + close.w / 2), 360 - int(close.y + close.h / 2)), 0x37474F, 8))
        << "the close control's cross";
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
