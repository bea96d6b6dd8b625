// The ride scene in the window, in both languages: the sky, the ground
// layers and the train are drawn where the scene puts them, and the
// player's taps and drags on its controls reach the game (the speed in the
// status line changes). It runs on the offscreen target with the real assets.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/WindowGame.h"

#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/sdl/AdsOverlay.h"
#include "platform/sdl/DrawList.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Each drawing test compares two frames: contributionOf renders with an object shown and again
// with it hidden, and the resulting Difference is the part of the picture that object accounts
// for. placedBox gives the other half, the place the draw list assigns to the same object, so
// drawn pixels can be held against intended ones. The input tests go the other way round: mouse
// pushes SDL events through the window's own queue, frames lets the game act on them, and
// statusLine reads the outcome. SetUp boots a new game for each test, so hiding the interface or
// driving off in one leaves the others as they were.
constexpr const char* kRideScene = "MainScene";

// Which pixels of two frames differ.
struct Difference {
    // The flags in changed run row by row from the top, width to a row, so pixel (3, 2) of a 1280
    // wide frame is flag 2 * 1280 + 3 = 2563. at does no range check: share and extent keep x and
    // y inside the frame.
    int width = 0, height = 0;
    std::vector<bool> changed;
    bool at(int x, int y) const { return changed[std::size_t(y * width + x)]; }
    // The box includes x0 and y0 but not x1 and y1, and it is clipped to the frame before
    // counting. A box from x -2 to 3 on one row therefore counts 3 pixels, not 5. A box with
    // nothing left after clipping gives 0 rather than a division by zero.
    double share(int x0, int y0, int x1, int y1) const {
        int hits = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x, ++all) hits += at(x, y) ? 1 : 0;
        return all ? double(hits) / all : 0;
    }
    int count() const { return int(std::count(changed.begin(), changed.end(), true)); }
    // The box around every changed pixel (x0, y0, x1, y1), y down.
    std::vector<int> extent() const {
        // The corners start inside out, so the first changed pixel sets all four. The right and
        // bottom ends are one past the last changed pixel: a lone pixel at (5, 7) gives {5, 7, 6,
        // 8}. With no change at all the result is {width, height, 0, 0}, so tests check count
        // first.
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        return {x0, y0, x1 + 1, y1 + 1};
    }
};

// The parameter is the language code, used both as the game's language option and in the name of
// the folder.
class RideScene : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        trainride::registerGameComponents(registry);
        assets = AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
        // GTEST_SKIP returns from SetUp and the test body is then not run, so no test meets a null
        // game.
        if (!assets.findScene(kRideScene)) GTEST_SKIP() << "the assets have no ride scene yet";
        // Language and process id keep parallel runs from sharing saved preferences. A process id
        // can come round again, hence the removal of what an earlier run left under the same name.
        folder = std::filesystem::path(testing::TempDir()) /
                 (std::string("ride-") + GetParam() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DesktopOptions options;
        options.preferences = (folder / "prefs.json").string();
        options.scene = kRideScene;
        options.language = GetParam();
        options.online = false;
        options.seed = 3;
        game = std::make_unique<WindowGame>(options, assets, registry, WindowGame::Target::Offscreen, console);
        game->boot();
        // One second of game time, so the tests look at a scene that is already running.
        frames(60);
    }
    void TearDown() override {
        // The game is destroyed before the folder that holds its preferences file is removed.
        game.reset();
        std::filesystem::remove_all(folder);
    }

    void frames(int count) {
        // Time is counted in fixed steps, not read from a clock, so a slow machine sees the same
        // ride.
        for (int i = 0; i < count; ++i) game->step(1.0 / 60);
    }
    // The first active object with the tag, or else the object of that name.
    GameObject* find(const std::string& tagOrName) const {
        const Scene& scene = game->engine().scene();
        GameObject* tagged = scene.findWithTag(tagOrName);
        return tagged ? tagged : scene.findByName(tagOrName);
    }
    std::vector<Uint32> frame() {
        game->render();
        const ScreenSize s = game->screen();
        // One 32-bit value for each pixel, top row first, which is why the row length passed to
        // SDL is width * 4 bytes.
        std::vector<Uint32> pixels(std::size_t(s.width * s.height));
        EXPECT_EQ(SDL_RenderReadPixels(game->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), s.width * 4), 0);
        return pixels;
    }
    // What the object (by tag or name) adds to the frame: the pixels that change
    // when it is hidden.
    Difference contributionOf(const std::string& tag) {
        GameObject* object = find(tag);
        EXPECT_TRUE(object) << "no object tagged " << tag;
        Difference d{game->screen().width, game->screen().height, {}};
        if (!object) return d;
        // No step runs between the two renders, so the scene does not move on and the hidden
        // object is what sets them apart. It is made active again afterwards, so several
        // contributions can be taken in one test.
        const std::vector<Uint32> with = frame();
        object->setActive(false);
        const std::vector<Uint32> without = frame();
        object->setActive(true);
        d.changed.resize(with.size());
        // Colours are compared exactly. A pixel where the object paints the very colour behind it
        // counts as unchanged, so coverage is tested against a share and not against every pixel.
        for (std::size_t i = 0; i < with.size(); ++i) d.changed[i] = with[i] != without[i];
        return d;
    }
    // Where the object's picture lies on the screen by its placement (x0, y0, x1, y1), y down.
    std::vector<int> placedBox(const std::string& tag) {
        const GameObject* object = find(tag);
        DrawListBuilder builder(assets);
        for (const DrawItem& item : builder.build(game->engine().scene(), game->screen())) {
            // The first picture item of the object decides; its other kinds of item are passed
            // over.
            if (item.object != object || item.kind != DrawItem::Kind::Picture) continue;
            const Rect& b = item.picture->bounds;
            // Opposite corners are transformed and then sorted, because the way to the screen may
            // flip an axis. The far ends are cut to whole pixels and raised by one, so an edge at
            // 99.4 becomes 100 and the box still holds that last pixel.
            const Point p = item.toScreen.apply({b.x, b.y}), q = item.toScreen.apply({b.x + b.w, b.y + b.h});
            return {int(std::min(p.x, q.x)), int(std::min(p.y, q.y)), int(std::max(p.x, q.x)) + 1,
                    int(std::max(p.y, q.y)) + 1};
        }
        ADD_FAILURE() << tag << " is not drawn";
        // ADD_FAILURE does not stop the test, so callers still get four numbers to index.
        return {0, 0, 0, 0};
    }
    // The world alone: every user interface put away.
    void hideInterface() {
        for (const auto& object : game->engine().scene().objects())
            if (object->getComponent<Canvas>()) object->setActive(false);
    }
    std::string statusLine() {
        const GameObject* line = game->engine().scene().findByName("Test_Text");
        // A missing label reads as empty text, in which no search succeeds, so the tests fail at
        // their own check.
        return line && line->getComponent<Text>() ? line->getComponent<Text>()->text : std::string();
    }
    // The mouse as SDL reports it, at a screen position (y down).
    void mouse(Uint32 type, Point at) {
        // SDL_Event is a union: motion and button data share memory, so only the part that fits
        // the type is filled in. The motion state says the left button is held, which makes the
        // move a drag.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        SDL_PushEvent(&e);
        // Pumping at once hands the event to the game before the next step runs.
        game->pumpEvents();
    }
    void click(Point at) {
        // A frame follows the press as well as the release, so the game steps once with the button
        // held.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            mouse(type, at);
            frames(1);
        }
    }
    // The middle of an object's picture on the screen, y down.
    Point middleOf(const std::string& tag) {
        const std::vector<int> box = placedBox(tag);
        return {float(box[0] + box[2]) / 2, float(box[1] + box[3]) / 2};
    }

    ComponentRegistry registry;
    std::vector<AssetProblem> problems;
    AssetLibrary assets;
    std::filesystem::path folder;
    std::ostringstream console;
    // Declared last and so destroyed first, before the assets, registry and console it was built
    // with.
    std::unique_ptr<WindowGame> game;
};

TEST_P(RideScene, TheSkyFillsTheTopAndTheGroundLayersLieBelowIt) {
    hideInterface();
    const int w = game->screen().width, h = game->screen().height;
    const Difference sky = contributionOf("sora");
    // At 720 rows the strip is 90 rows high. Over a width of 1280 that is 115200 pixels, of which
    // fewer than 1152 may be anything but sky.
    EXPECT_GT(sky.share(0, 0, w, h / 8), 0.99) << "nothing but sky along the top";
    const Difference near = contributionOf("bg00_1");
    const Difference front = contributionOf("fb02_1");
    ASSERT_GT(near.count(), 1000);
    ASSERT_GT(front.count(), 1000);
    // Along the bottom, above the strip an ad banner may take.
    const int bottom = h - int(bannerArea(game->screen()).h);
    EXPECT_GT(front.share(0, bottom - h / 20, w, bottom), 0.99) << "the front layer is the ground along the bottom";
    const std::vector<int> nearBox = near.extent(), frontBox = front.extent();
    // With y pointing down, index 1 is the top edge of a box and a larger value lies lower.
    EXPECT_GT(nearBox[1], h / 4) << "the trackside starts below the upper quarter";
    EXPECT_GT(frontBox[1], nearBox[1]) << "the front layer starts lower than the trackside";
    EXPECT_EQ(near.share(0, 0, w, h / 8), 0) << "no ground in the sky";
}

TEST_P(RideScene, TheTrainRunsInTheMiddleBandWhereItIsPlaced) {
    hideInterface();
    const int w = game->screen().width, h = game->screen().height;
    const Difference train = contributionOf("densha_0");
    ASSERT_GT(train.count(), 2000) << "the train shows";
    const std::vector<int> drawn = train.extent(), placed = placedBox("densha_0");
    // Everything the train adds lies inside its picture's placement.
    EXPECT_GE(drawn[0], placed[0] - 2);
    // Two pixels of slack on each side allow for rounding and softened edges.
    EXPECT_GE(drawn[1], placed[1] - 2);
    EXPECT_LE(drawn[2], placed[2] + 2);
    EXPECT_LE(drawn[3], placed[3] + 2);
    EXPECT_GT(train.share(placed[0], placed[1], placed[2], placed[3]), 0.3) << "and covers much of it";
    const int middle = (drawn[1] + drawn[3]) / 2;
    // On a 720 row screen the middle of the train must lie between rows 252 and 540.
    EXPECT_GT(middle, h * 35 / 100);
    EXPECT_LT(middle, h * 75 / 100);
    EXPECT_GT(drawn[2] - drawn[0], drawn[3] - drawn[1]) << "a train is longer than it is tall";
    EXPECT_GT(drawn[2], 0);
    EXPECT_LT(drawn[0], w);
}

TEST_P(RideScene, TheUserInterfaceLiesOverTheWorld) {
    // The interface stays up here, so the button has to show against the whole scene.
    const Difference controls = contributionOf("mascon_btn");
    const std::vector<int> placed = placedBox("mascon_btn");
    EXPECT_GT(controls.share(placed[0], placed[1], placed[2], placed[3]), 0.3)
        << "the mode button shows over the ground it stands on";
}

TEST_P(RideScene, TappingTheModeButtonSetsTheTrainGoingInTheStatusLine) {
    ASSERT_NE(statusLine().find("速度：0"), std::string::npos) << statusLine();
    click(middleOf("mascon_btn"));
    frames(30);
    const std::string line = statusLine();
    const std::size_t at = line.find("速度：");
    ASSERT_NE(at, std::string::npos) << line;
    // find and size both count bytes, so adding them lands just behind the label, whose three
    // characters take nine bytes in UTF-8. stod then reads the number and stops at the first
    // character that cannot belong to it.
    EXPECT_GT(std::stod(line.substr(at + std::string("速度：").size())), 0) << line;
    EXPECT_NE(line.find("マスコン：0"), std::string::npos) << "the train now drives itself: " << line;
}

TEST_P(RideScene, DraggingTheLeverDownWithTheMouseDrivesTheTrain) {
    ASSERT_NE(statusLine().find("マスコン：1"), std::string::npos) << "the ride starts on the lever: " << statusLine();
    const Point knob = middleOf("mascon_handle");
    // Object positions have y up while the mouse has y down, so a drag down the screen must lower
    // this value.
    const float before = find("mascon_handle")->position().y;
    mouse(SDL_MOUSEBUTTONDOWN, knob);
    // Ten moves of 12 pixels, a frame after each, take the pointer 120 pixels down as a hand
    // would, not in one jump.
    for (int step = 1; step <= 10; ++step) {
        mouse(SDL_MOUSEMOTION, {knob.x, knob.y + 12.0f * float(step)});
        frames(1);
    }
    // The lever is held down for half a second so that the speed can build before the release.
    frames(30);
    mouse(SDL_MOUSEBUTTONUP, {knob.x, knob.y + 120});
    const float after = find("mascon_handle")->position().y;
    EXPECT_LT(after, before) << "the handle followed the drag down";
    const std::string line = statusLine();
    const std::size_t at = line.find("速度：");
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_GT(std::stod(line.substr(at + std::string("速度：").size())), 0) << line;
}

INSTANTIATE_TEST_SUITE_P(Window, RideScene, testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
