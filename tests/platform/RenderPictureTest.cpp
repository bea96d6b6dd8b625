// Pictures as the window draws them, read back pixel by pixel: filled shapes
// are whole (no seam across a rounded panel at any size), their edges are
// smooth, and tints, fades, mirroring and an animator's picture swap reach
// the screen; a picture is drawn into a texture once for its size, again
// for a new size, and the cache stays within its bound. A picture larger
// than a tile is drawn in tiles as they show, mirrored or turned without a
// seam between them.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/OffscreenFrame.h"

#include "platform/Animator.h"
#include "platform/Sprite.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/SceneRenderer.h"

namespace engine {
namespace {

const char* kPictureScene = R"({"game": {"startScene": "P"},
  "pictures": {
    "night":  {"shapes": [{"rect": [-40, -40, 80, 80], "fill": "#000000"}]},
    "panel":  {"shapes": [{"rect": [-4, -2, 8, 4], "radius": 1.2, "fill": "#3366CC", "outline": "#3366CC", "width": 0.05}]},
    "halves": {"shapes": [{"rect": [-1, -1, 1, 2], "fill": "#FF0000"}, {"rect": [0, -1, 1, 2], "fill": "#0000FF"}]},
    "white":  {"shapes": [{"circle": [0, 0, 1], "fill": "#FFFFFF"}]},
    "green":  {"shapes": [{"circle": [0, 0, 1], "fill": "#00FF00"}]}
  },
  "animators": {"swap": {"parameters": {"on": "bool"}, "default": "off",
      "states": {"off": {"length": 1, "loop": true}, "on": {"length": 1, "loop": true, "picture": [[0, "green"]]}},
      "transitions": [{"from": "off", "to": "on", "when": [["on", "true"]]}]}},
  "scene": {"name": "P", "index": 0, "objects": [
    {"name": "Night", "position": [0, 0, 50], "components": [{"type": "Sprite", "picture": "night"}]},
    {"name": "Panel", "position": [0, 2, 10], "components": [{"type": "Sprite", "picture": "panel"}]},
    {"name": "Halves", "position": [-6, -3, 10], "components": [{"type": "Sprite", "picture": "halves"}]},
    {"name": "Tinted", "position": [-2, -3, 10], "components": [{"type": "Sprite", "picture": "white", "tint": "#FF8000"}]},
    {"name": "Swapped", "position": [2, -3, 10], "components": [{"type": "Sprite", "picture": "white"},
                                                            {"type": "Animator", "controller": "swap"}]}
  ]}})";

class RenderPicture : public OffscreenFrame {
protected:
    void open(int width, int height) { OffscreenFrame::open(kPictureScene, width, height); }
    void resize(int width, int height) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.data1 = width;
        event.window.data2 = height;
        game->handle(event);
    }
};

// Every pixel well inside the panel, row by row and column by column, is
// the panel's colour: a light line anywhere across it is a seam.
struct SeamCase {
    int width, height;
    float scale;
};
class PanelSeams : public RenderPicture, public testing::WithParamInterface<SeamCase> {};

TEST_P(PanelSeams, AFilledRoundedPanelIsOneColourThroughAndThrough) {
    const SeamCase c = GetParam();
    open(c.width, c.height);
    object("Panel").setLocalScale({c.scale, c.scale, 1});
    render();
    const float inset = 0.1f;
    const int x0 = screenX((-4 + inset) * c.scale), x1 = screenX((4 - inset) * c.scale);
    const int top = screenY(2 + (2 - inset) * c.scale), bottom = screenY(2 - (2 - inset) * c.scale);
    // The rounded corners' reach is left out; the straight middle spans the whole panel.
    const int cornerX = int(1.3f * c.scale * pixelsPerUnit()), cornerY = cornerX;
    int wrong = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = x0; x <= x1; ++x) {
            const bool inCorner = (x < x0 + cornerX || x > x1 - cornerX) && (y < top + cornerY || y > bottom - cornerY);
            if (!inCorner && atScreen(x, y) != 0x3366CC) wrong++;
        }
    EXPECT_EQ(wrong, 0) << "pixels of another colour inside the panel at " << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(Window, PanelSeams,
                         testing::Values(SeamCase{1024, 768, 1}, SeamCase{1280, 720, 1}, SeamCase{800, 600, 0.93f},
                                         SeamCase{1920, 1080, 1.07f}));

TEST_F(RenderPicture, EdgesAreSmoothedAndColoursReachTheScreen) {
    open(640, 480);
    render();
    // Across the tinted circle's right edge, some pixel lies between the circle and the night.
    bool between = false;
    for (int x = screenX(-2 + 0.9f); x <= screenX(-2 + 1.1f); ++x) {
        const unsigned p = atScreen(x, screenY(-3));
        between |= p != 0 && p != 0xFF8000 && ((p >> 16) & 0xFF) > 0;
    }
    EXPECT_TRUE(between) << "the edge is antialiased";
    EXPECT_TRUE(nearColour(atWorld(-2, -3), 0xFF8000)) << std::hex << atWorld(-2, -3) << ": white tinted orange";
    EXPECT_TRUE(nearColour(atWorld(-6.5f, -3), 0xFF0000));
    EXPECT_TRUE(nearColour(atWorld(-5.5f, -3), 0x0000FF));
}

TEST_F(RenderPicture, MirroringFadingAndPictureSwapsShow) {
    open(640, 480);
    object("Halves").setLocalScale({-1, 1, 1});
    object("Tinted").component<Sprite>().tint = "#FFFFFF80";
    object("Swapped").component<Animator>().setBool("on", true);
    game->step(1.0 / 60);
    render();
    EXPECT_TRUE(nearColour(atWorld(-6.5f, -3), 0x0000FF)) << std::hex << atWorld(-6.5f, -3) << ": the halves change sides";
    EXPECT_TRUE(nearColour(atWorld(-5.5f, -3), 0xFF0000));
    EXPECT_TRUE(nearColour(atWorld(-2, -3), 0x808080, 4)) << std::hex << atWorld(-2, -3) << ": half white over black";
    EXPECT_TRUE(nearColour(atWorld(2, -3), 0x00FF00)) << std::hex << atWorld(2, -3) << ": the animator's picture";
}

TEST_F(RenderPicture, APictureIsDrawnOnceForItsSizeAndAgainForANewOne) {
    open(640, 480);
    render();
    EXPECT_GT(game->stats().rasterised, 0u);
    render();
    EXPECT_EQ(game->stats().rasterised, 0u) << "the next frame draws from the cache";
    object("Panel").setLocalScale({1.5f, 1.5f, 1});
    render();
    EXPECT_EQ(game->stats().rasterised, 1u) << "a new scale draws that picture again";
    resize(800, 600);
    render();
    EXPECT_GT(game->stats().rasterised, 0u) << "a resize draws again";
    EXPECT_TRUE(nearColour(atWorld(0, 2), 0x3366CC));
}

TEST_F(RenderPicture, TheCacheLetsGoOfPicturesUnusedLongestPastItsBound) {
    open(320, 240);
    const PictureDesc& panel = *assets.findPicture("panel");
    const PictureDesc& white = *assets.findPicture("white");
    PictureTextures cache(game->renderer(), assets, 40000);
    cache.picture(panel, 10, 10);  // about 80 x 40 pixels
    cache.endFrame();
    cache.picture(white, 20, 20);  // about 40 x 40
    cache.endFrame();
    EXPECT_EQ(cache.size(), 2u);
    cache.picture(white, 100, 100);  // over 200 x 200: past the bound, the older ones go
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.drawn(), 3u);
    cache.picture(white, 100, 100);
    EXPECT_EQ(cache.drawn(), 3u) << "the picture just drawn stays";
    cache.endFrame();
    cache.picture(panel, 10, 10);
    EXPECT_EQ(cache.drawn(), 4u) << "the panel was let go and is drawn again";
    EXPECT_LE(cache.pixels(), 40000u);
}

TEST_F(RenderPicture, TheBoundHoldsWithinAFrameAndKeepsThePictureBeingDrawn) {
    open(320, 240);
    const PictureDesc& panel = *assets.findPicture("panel");
    const PictureDesc& white = *assets.findPicture("white");
    PictureTextures cache(game->renderer(), assets, 40000);
    // One frame showing more than the bound, as a menu's whole cast would.
    cache.picture(panel, 10, 10);
    cache.picture(white, 20, 20);
    EXPECT_EQ(cache.size(), 2u);
    cache.picture(white, 110, 110);  // about 220 x 220: past the bound on its own
    EXPECT_EQ(cache.size(), 1u) << "pictures drawn earlier in the frame make room";
    EXPECT_GT(cache.pixels(), 40000u) << "the picture being drawn stays whatever it holds";
    cache.picture(panel, 10, 10);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_LE(cache.pixels(), 40000u);
    EXPECT_EQ(cache.lookups(), 4u);
    EXPECT_EQ(cache.drawn(), 4u);
    EXPECT_GT(cache.takeReleased(), 40000u) << "what was let go is counted once";
    EXPECT_EQ(cache.takeReleased(), 0u);
}

TEST_F(RenderPicture, WhatAFrameHoldsCopiesOfStaysUntilItLetsGo) {
    open(320, 240);
    const PictureDesc& panel = *assets.findPicture("panel");
    const PictureDesc& white = *assets.findPicture("white");
    PictureTextures cache(game->renderer(), assets, 40000);
    cache.picture(white, 20, 20);  // before the hold: free to go
    cache.holdFromNow();
    cache.picture(panel, 10, 10);
    cache.picture(white, 110, 110);  // past the bound on its own
    EXPECT_EQ(cache.size(), 2u) << "the panel is held, the older picture went";
    cache.letGo();
    EXPECT_LT(cache.size(), 2u) << "let go, the bound holds again";
    EXPECT_LE(cache.pixels(), 40000u);
}

// A band of four colours, one to a quarter, larger than a tile each way at
// any of the sizes below.
const char* kBandScene = R"({"game": {"startScene": "B"},
  "pictures": {
    "night": {"shapes": [{"rect": [-40, -40, 80, 80], "fill": "#000000"}]},
    "band":  {"shapes": [{"rect": [-6, 0, 6, 3], "fill": "#FF0000"}, {"rect": [0, 0, 6, 3], "fill": "#0000FF"},
                         {"rect": [-6, -3, 6, 3], "fill": "#FFFF00"}, {"rect": [0, -3, 6, 3], "fill": "#00FF00"}]}
  },
  "scene": {"name": "B", "index": 0, "objects": [
    {"name": "Night", "position": [0, 0, 50], "components": [{"type": "Sprite", "picture": "night"}]},
    {"name": "Band", "position": [0, 0, 10], "components": [{"type": "Sprite", "picture": "band"}]}
  ]}})";

constexpr unsigned kRed = 0xFF0000, kBlue = 0x0000FF, kYellow = 0xFFFF00, kGreen = 0x00FF00;

struct BandCase {
    const char* how;
    float scaleX, scaleY;
    unsigned topLeft, topRight, bottomLeft, bottomRight;
    int width, height;
};
class BandTiles : public RenderPicture, public testing::WithParamInterface<BandCase> {};

TEST_P(BandTiles, EveryQuarterIsOneColourAcrossItsTiles) {
    const BandCase c = GetParam();
    OffscreenFrame::open(kBandScene, c.width, c.height);
    object("Band").setLocalScale({c.scaleX, c.scaleY, 1});
    render();
    EXPECT_GT(game->stats().quads, 4u) << "the band is drawn in tiles";
    // A few pixels from every edge and from the lines between the quarters.
    const int margin = 3;
    const int left = screenX(-6) + margin, middleX = screenX(0), right = screenX(6) - margin;
    const int top = screenY(3) + margin, middleY = screenY(0), bottom = screenY(-3) - margin;
    int wrong = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (std::abs(x - middleX) < margin || std::abs(y - middleY) < margin) continue;
            const unsigned expected = y < middleY ? (x < middleX ? c.topLeft : c.topRight)
                                                  : (x < middleX ? c.bottomLeft : c.bottomRight);
            if (!nearColour(atScreen(x, y), expected)) wrong++;
        }
    EXPECT_EQ(wrong, 0) << c.how << " at " << c.width << "x" << c.height
                        << ": pixels of another colour inside a quarter (a seam between tiles, or the wrong mirror)";
}

INSTANTIATE_TEST_SUITE_P(
    Window, BandTiles,
    testing::Values(BandCase{"as drawn", 1, 1, kRed, kBlue, kYellow, kGreen, 1280, 720},
                    BandCase{"as drawn", 1, 1, kRed, kBlue, kYellow, kGreen, 1920, 1080},
                    BandCase{"as drawn, grown", 1.3f, 1.3f, kRed, kBlue, kYellow, kGreen, 1024, 768},
                    BandCase{"left and right swapped", -1, 1, kBlue, kRed, kGreen, kYellow, 1280, 720},
                    BandCase{"left and right swapped", -1, 1, kBlue, kRed, kGreen, kYellow, 800, 600},
                    BandCase{"top and bottom swapped", 1, -1, kYellow, kGreen, kRed, kBlue, 1280, 720},
                    BandCase{"turned half round", -1, -1, kGreen, kYellow, kBlue, kRed, 1280, 720}));

TEST_F(RenderPicture, OnlyTheTilesOnTheScreenArePaintedAndTilesLongOffItAreLetGo) {
    OffscreenFrame::open(kBandScene, 1280, 720);
    const PictureTextures& cache = game->sceneRenderer().pictures();
    object("Band").setLocalPosition({40, 0, 10});
    render();  // the night behind it
    // 864 x 432 pixels: four columns of tiles, two rows. Only the leftmost column shows.
    object("Band").setLocalPosition({13.4f, 0, 10});
    render();
    EXPECT_EQ(game->stats().painted, 2u);
    const std::size_t edgeOnly = cache.pixels();
    object("Band").setLocalPosition({0, 0, 10});
    render();
    EXPECT_EQ(game->stats().painted, 6u) << "the rest of the band as it comes on the screen";
    render();
    EXPECT_EQ(game->stats().painted, 0u);
    EXPECT_TRUE(nearColour(atWorld(4, 1), kBlue));
    object("Band").setLocalPosition({13.4f, 0, 10});
    for (std::uint64_t i = 0; i <= 2 * PictureTextures::kForgetFrames; ++i) render();
    EXPECT_EQ(cache.pixels(), edgeOnly) << "the tiles that went off the screen are let go";
}

// The band behind a wall as large as the screen, the night behind both.
const char* kWallScene = R"({"game": {"startScene": "W"},
  "pictures": {
    "night": {"shapes": [{"rect": [-40, -40, 80, 80], "fill": "#000000"}]},
    "wall":  {"shapes": [{"rect": [-40, -40, 80, 80], "fill": "#336699"}]},
    "band":  {"shapes": [{"rect": [-6, 0, 6, 3], "fill": "#FF0000"}, {"rect": [0, 0, 6, 3], "fill": "#0000FF"},
                         {"rect": [-6, -3, 6, 3], "fill": "#FFFF00"}, {"rect": [0, -3, 6, 3], "fill": "#00FF00"}]}
  },
  "scene": {"name": "W", "index": 0, "objects": [
    {"name": "Night", "position": [0, 0, 50], "components": [{"type": "Sprite", "picture": "night"}]},
    {"name": "Band", "position": [0, 0, 10], "components": [{"type": "Sprite", "picture": "band"}]},
    {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "Sprite", "picture": "wall"}]}
  ]}})";

struct WallCase {
    const char* wall;
    const char* tint;
    bool hides;
};
class WallInFront : public RenderPicture, public testing::WithParamInterface<WallCase> {};

TEST_P(WallInFront, TilesItHidesWaitToBePaintedUntilTheyShow) {
    const WallCase c = GetParam();
    OffscreenFrame::open(kWallScene, 1280, 720);
    object("Wall").component<Sprite>().tint = c.tint;
    render();
    // 864 x 432 pixels: the band's eight tiles, all on the screen.
    const std::size_t first = game->stats().painted;
    const unsigned seen = atWorld(4, 1);
    EXPECT_EQ(nearColour(seen, 0x336699), c.hides) << c.wall << ": " << std::hex << seen;
    object("Wall").setLocalPosition({100, 0, 5});
    render();
    EXPECT_TRUE(nearColour(atWorld(4, 1), kBlue)) << c.wall << ": the band shows once the wall is gone";
    if (c.hides)
        EXPECT_GE(game->stats().painted, 8u) << c.wall << ": the band's tiles were painted only when they showed";
    else
        EXPECT_GE(first, 8u + 1u) << c.wall << ": what shows through is painted at once";
}

INSTANTIATE_TEST_SUITE_P(Window, WallInFront,
                         testing::Values(WallCase{"an opaque wall", "#FFFFFF", true},
                                         WallCase{"a see-through wall", "#FFFFFF80", false}));

TEST_F(RenderPicture, ALayerPaintedInFullLetsGoOfItsShapesAndRecordsThemAgainWhenTurned) {
    OffscreenFrame::open(kBandScene, 1280, 720);
    render();  // every tile of the band is on the screen
    const PictureTextures& cache = game->sceneRenderer().pictures();
    EXPECT_GE(game->stats().painted, 8u) << "the band's eight tiles, and the night's behind it";
    EXPECT_EQ(cache.recordedAgain(), 0u);
    // The same picture at the same size, turned half round: one texture of the whole layer.
    object("Band").setLocalScale({-1, -1, 1});
    render();
    EXPECT_EQ(game->stats().rasterised, 0u) << "the picture is the one in the cache";
    EXPECT_EQ(cache.recordedAgain(), 1u) << "its shapes had gone with every tile painted";
    EXPECT_TRUE(nearColour(atWorld(-3, 1.5f), kGreen));
    EXPECT_TRUE(nearColour(atWorld(3, 1.5f), kYellow));
    EXPECT_TRUE(nearColour(atWorld(-3, -1.5f), kBlue));
    EXPECT_TRUE(nearColour(atWorld(3, -1.5f), kRed));
}

TEST_F(RenderPicture, AMirrorImageIsAPictureOfItsOwnInTheCache) {
    OffscreenFrame::open(kBandScene, 1280, 720);
    render();
    const std::uint64_t drawn = game->sceneRenderer().pictures().drawn();
    object("Band").setLocalScale({-1, 1, 1});
    render();
    EXPECT_EQ(game->stats().rasterised, 1u);
    object("Band").setLocalScale({1, 1, 1});
    render();
    EXPECT_EQ(game->stats().rasterised, 0u) << "the picture as drawn is still there";
    EXPECT_EQ(game->sceneRenderer().pictures().drawn(), drawn + 1);
}

// A tile's opaque runs are found in the pass that divides its colours out
// of the alpha: they are the runs of the very pixels painted, at every width
// (four pixels at a time and the few left over) and wherever the tile lies
// in its layer, and asking for them changes no pixel.
TEST(PaintedTile, ItsOpaqueRunsAreThoseOfItsPixelsAndItsColoursArePlain) {
    std::vector<AssetProblem> problems;
    const AssetLibrary assets = AssetLibrary::fromDocuments(
        {{"test.json", R"({"game": {"startScene": "P"},
          "pictures": {"gaps": {"shapes": [
            {"rect": [-3, -2, 2, 4], "fill": "#3366CC"},
            {"rect": [0.2, -2, 2.8, 4], "fill": "#3366CC"},
            {"circle": [-0.4, 0, 0.5], "fill": "#FFFFFF80"},
            {"ellipse": [1, 1.2, 1.5, 0.6], "fill": "#FF0000", "outline": "#000000", "width": 0.1}]}},
          "scene": {"name": "P", "index": 0, "objects": []}})"}},
        problems);
    ASSERT_TRUE(problems.empty()) << problems.front().message;
    const PictureDesc* gaps = assets.findPicture("gaps");
    ASSERT_NE(gaps, nullptr);
    const PictureRaster raster = rasterisePicture(*gaps, assets, 37.3f, 37.3f);
    ASSERT_EQ(raster.layers.size(), 1u);
    const PictureLayer& layer = raster.layers.front();
    struct Case {
        int x, y, width, height;
    };
    const std::vector<Case> cases = {{0, 0, layer.width, layer.height}, {3, 5, 1, 7},    {1, 0, 2, 9},
                                     {0, 2, 3, 40},                     {70, 1, 5, 20},  {2, 3, 9, 30},
                                     {40, 50, 33, 40},                  {0, 0, 64, 64},  {60, 20, 131, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const std::size_t count = std::size_t(c.width) * std::size_t(c.height);
        std::vector<std::uint32_t> pixels(count), plain(count);
        OpaqueRuns runs;
        ASSERT_TRUE(paintLayer(layer, c.x, c.y, c.width, c.height, pixels.data(), &runs));
        EXPECT_EQ(runs, opaqueRunsOf(pixels.data(), c.width, c.height));
        ASSERT_TRUE(paintLayer(layer, c.x, c.y, c.width, c.height, plain.data()));
        EXPECT_EQ(plain, pixels);
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0 || p == 0; }));
    }
    // The whole layer: rows broken by the gap, and the half-clear circle over it white, not greyed.
    std::vector<std::uint32_t> whole(std::size_t(layer.width) * std::size_t(layer.height));
    OpaqueRuns runs;
    ASSERT_TRUE(paintLayer(layer, 0, 0, layer.width, layer.height, whole.data(), &runs));
    EXPECT_NE(std::find(whole.begin(), whole.end(), 0x80FFFFFFu), whole.end());
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&layer](const auto& r) { return r.second - r.first < layer.width / 2; }));
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
