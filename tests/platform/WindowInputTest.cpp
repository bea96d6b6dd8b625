// The window game driven the way a player drives it: SDL events go into
// SDL's queue, the game takes them between frames, and taps and drags reach
// the engine (or the ads panel over it). It runs on the offscreen target, so
// no display is needed.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/WindowGame.h"

#include "platform/Assets.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SimulatedAds.h"
#include "platform/headless/SimRunner.h"
#include "platform/sdl/AdsOverlay.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/TextRenderer.h"
#include "support/Probes.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {
namespace {

// ---- conversions ----

struct MouseCase {
    // Position as SDL reports it, counted from the top-left in window points. The expected pointer
    // is in pixels from the bottom-left.
    int x, y;
    float pixelsPerPoint;
    Point expected;
};

class MouseConversion : public testing::TestWithParam<MouseCase> {};

// Half a point is added before scaling. On the high-density case, 320 becomes (320 + 0.5) * 2 =
// 641, and 180 becomes 720 - (180 + 0.5) * 2 = 359.
TEST_P(MouseConversion, CountsFromTheBottomAtTheMiddleOfThePixel) {
    const MouseCase& c = GetParam();
    const Point p = mouseToPointer(c.x, c.y, ScreenSize{1280, 720}, c.pixelsPerPoint);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Window, MouseConversion,
                         testing::Values(MouseCase{0, 0, 1, {0.5f, 719.5f}},        // top-left pixel
                                         MouseCase{1279, 719, 1, {1279.5f, 0.5f}},  // bottom-right pixel
                                         MouseCase{640, 360, 1, {640.5f, 359.5f}},
                                         MouseCase{320, 180, 2, {641, 359}}));  // a high-density display

// Fingers get no half-pixel shift, so the far edges map to exactly 1280 and 0. A quarter of the
// way down gives 720 * (1 - 0.25) = 540.
TEST(FingerConversion, FractionsOfTheWindowBecomePixelsFromTheBottom) {
    const ScreenSize screen{1280, 720};
    EXPECT_FLOAT_EQ(fingerToPointer(0, 0, screen).y, 720);
    EXPECT_FLOAT_EQ(fingerToPointer(1, 1, screen).x, 1280);
    EXPECT_FLOAT_EQ(fingerToPointer(1, 1, screen).y, 0);
    EXPECT_FLOAT_EQ(fingerToPointer(0.5f, 0.25f, screen).y, 540);
}

TEST(FramePacing, WaitsOutTheFrameWithoutVsyncAndStopsTrustingAVsyncThatDoesNotWait) {
    FramePacer unpaced(false);
    // waitAfter takes the seconds a frame's work took and returns the seconds still to wait: 16.7
    // ms less 4 ms leaves about 12.7 ms.
    EXPECT_NEAR(unpaced.waitAfter(0.004), 1.0 / 60 - 0.004, 1e-9);
    EXPECT_EQ(unpaced.waitAfter(0.05), 0) << "a slow frame waits for nothing";
    EXPECT_NEAR(FramePacer(false, 1.0 / 120).waitAfter(0.002), 1.0 / 120 - 0.002, 1e-9) << "the screen's own rate";

    FramePacer vsync(true);
    // One quick frame short of the limit: the pacer still leaves the waiting to the present and
    // returns 0. The next quick frame tips it.
    for (int i = 0; i < FramePacer::kQuickFramesToDistrust - 1; ++i) EXPECT_EQ(vsync.waitAfter(0.003), 0);
    EXPECT_TRUE(vsync.trustsVsync());
    vsync.waitAfter(0.003);
    EXPECT_FALSE(vsync.trustsVsync()) << "frames of 3 ms on a 60 Hz screen: the present does not wait";
    // Once distrusted, the pacer waits by itself: 1/60 s less 3 ms is about 13.7 ms.
    EXPECT_GT(vsync.waitAfter(0.003), 0.013);

    FramePacer real(true);
    // Ten of these hundred frames are quick, but between any two of them lie nine of full length.
    for (int i = 0; i < 100; ++i) real.waitAfter(i % 10 == 0 ? 0.001 : 1.0 / 60);
    EXPECT_TRUE(real.trustsVsync()) << "an odd quick frame is no proof";
    // The second argument is the length of the screen's frame, so 1/144 s counts as a whole frame
    // here and not as a quick one.
    FramePacer fast(true, 1.0 / 144);
    for (int i = 0; i < 100; ++i) fast.waitAfter(1.0 / 144);
    EXPECT_TRUE(fast.trustsVsync()) << "a fast screen's frames are not too quick";
}

// ---- the game, event by event ----

const char* kInputScene = R"({"game": {"startScene": "S"},
  "pictures": {"box": {"shapes": [{"rect": [-50, -50, 100, 100], "fill": "#FF8800", "outline": "#442200"},
                                  {"text": "Tap", "size": 30}]}},
  "scene": {"name": "S", "index": 0, "objects": [
    {"name": "Logic", "components": [{"type": "Probe", "id": "logic", "logFrames": false}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Middle", "components": [{"type": "Sprite", "picture": "box"},
          {"type": "Button", "onClick": "Ping", "targetObject": "Logic"}]},
      {"name": "Bottom", "position": [0, -330, 0], "components": [{"type": "Sprite", "picture": "box"},
          {"type": "Button", "onClick": "Add", "argument": 3, "passArgument": true, "targetObject": "Logic"}]},
      {"name": "Label", "position": [0, 250, 0], "components": [{"type": "Text", "text": "はしる", "size": 40}]}
    ]}
  ]}})";

// Boots a complete game on the offscreen target for each test, with its own folder for saved
// files. Helpers build SDL events and pass them through SDL's queue, and tests read the outcome
// from the game's state, its pixels or the text it wrote to console.
class WindowInput : public testing::Test {
protected:
    WindowInput() {
        // The scene document uses "Probe", so the type must be registered before the game boots.
        registry.add<testing_support::Probe>();
        assets = AssetLibrary::fromDocuments({{"s.json", kInputScene}}, problems);
        // Process id and test name keep tests that run side by side out of each other's files.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("window-input-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same process id would otherwise be read as saved
        // preferences. A folder that does not exist is no error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.preferences = (folder / "prefs.json").string();
        options.language = "en";
        options.online = false;
        options.seed = 7;
        options.verbose = true;
        game = std::make_unique<WindowGame>(options, assets, registry, WindowGame::Target::Offscreen, console);
        game->boot();
    }
    ~WindowInput() override {
        // The game goes first because it saves on its way out: with the folder already removed,
        // the save would fail or leave files behind.
        game.reset();
        std::filesystem::remove_all(folder);
    }

    // Handles the event at once but runs no frame, so a test can look at the pointer between an
    // event and the next step. A failed ASSERT here leaves only this helper; the test itself goes
    // on.
    void send(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        game->pumpEvents();
    }
    // Mouse positions as SDL gives them: whole pixels from the top-left.
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        send(e);
    }
    void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
        send(e);
    }
    // Press and release fall in separate frames, as they do with a real click, and a last step
    // lets the game act on the release.
    void click(int x, int y) {
        mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        game->step(1.0 / 60);
        mouseButton(SDL_MOUSEBUTTONUP, x, y);
        game->step(1.0 / 60);
    }
    // Positions are fractions of the window, 0 to 1 from the top-left, as SDL reports touches, not
    // pixels as for the mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    void keyUp(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.state = SDL_RELEASED;
        send(e);
    }
    std::vector<Uint32> frame() {
        game->render();
        const ScreenSize s = game->screen();
        std::vector<Uint32> pixels(std::size_t(s.width) * std::size_t(s.height));
        // The null rectangle reads the whole target. The row length is given in bytes, four for
        // each ARGB8888 pixel.
        SDL_RenderReadPixels(game->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), s.width * 4);
        return pixels;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) game->step(1.0 / 60);
    }
    // Counts a piece of text anywhere in the output, not whole lines: "log: add" also finds "log:
    // add 3 logic". Tests use the short form to show that nothing of the kind was logged.
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        const std::string text = console.str();
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
    // Brings a rewarded ad all the way to a playing video: a second of frames for the load, one
    // more for the panel to come up. It checks with EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    std::shared_ptr<RewardedAd> showVideo() {
        auto ad = game->ads().createRewarded("unit");
        ad->load({});
        frames(60);
        EXPECT_TRUE(ad->isLoaded());
        ad->show();
        frames(1);
        EXPECT_TRUE(game->ads().video().has_value());
        return ad;
    }

    ComponentRegistry registry;
    std::vector<AssetProblem> problems;
    AssetLibrary assets;
    std::filesystem::path folder;
    DesktopOptions options;
    std::ostringstream console;
    // Declared last and so destroyed before the members above it, among them the stream it writes
    // to.
    std::unique_ptr<WindowGame> game;
};

TEST_F(WindowInput, AMouseClickTapsTheControlUnderItAndNothingElse) {
    ASSERT_TRUE(problems.empty());
    click(640, 360);
    EXPECT_EQ(count("log: ping logic"), 1u) << console.str();
    // Checked together with the next click: the count of pings must still be one after both.
    click(40, 40);  // empty sky
    // The control's centre is 330 below the screen's middle, 360 - 330 = 30 px from the bottom.
    // The click lands at 720 - 690.5 = 29.5.
    click(640, 690);  // the bottom control, 30 px above the bottom edge
    EXPECT_EQ(count("log: ping logic"), 1u);
    EXPECT_EQ(count("log: add 3 logic"), 1u) << "y counts from the bottom: the bottom control took it";
}

TEST_F(WindowInput, ADragCarriesTheEnginesPointerFromPressToRelease) {
    // Refers to the engine's own pointer, so every check below sees its state after the latest
    // event.
    const Pointer& pointer = game->engine().pointer();
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 600);
    EXPECT_TRUE(pointer.held);
    EXPECT_TRUE(pointer.wentDown);
    EXPECT_FLOAT_EQ(pointer.x, 100.5f);
    // Counted from the bottom at the middle of the pixel: 720 - 600.5 = 119.5.
    EXPECT_FLOAT_EQ(pointer.y, 119.5f);
    frames(1);
    mouseMotion(300, 500);
    // Two motions without a frame between them: the pointer ends up at the later one.
    mouseMotion(420, 400);
    EXPECT_FLOAT_EQ(pointer.x, 420.5f);
    EXPECT_FLOAT_EQ(pointer.y, 319.5f);
    EXPECT_TRUE(pointer.held);
    mouseButton(SDL_MOUSEBUTTONUP, 640, 360);
    EXPECT_FALSE(pointer.held);
    // Read before another step, while the release still belongs to the current frame.
    EXPECT_TRUE(pointer.wentUp);
    EXPECT_EQ(count("log: ping"), 0u) << "pressed on nothing, released on a control: no tap";
}

// No frame is stepped here, so the single ping comes out while the events themselves are handled.
// It belongs to finger 1, which goes down and up in the middle of the screen.
TEST_F(WindowInput, FingersAreThePointerOneAtATimeAndTheirMouseEchoesAreIgnored) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, 640, 690, SDL_TOUCH_MOUSEID);  // SDL's mouse made from the finger
    // 0.96 of the height is 691 px from the top, on the bottom control. If the second finger were
    // followed, its release there would log an "add".
    finger(SDL_FINGERDOWN, 2, 0.5f, 0.96f);                          // a second finger, on the bottom control
    finger(SDL_FINGERMOTION, 2, 0.1f, 0.1f);
    EXPECT_NEAR(game->engine().pointer().x, 640, 1e-3) << "the second finger does not move the pointer";
    finger(SDL_FINGERUP, 2, 0.5f, 0.96f);
    EXPECT_TRUE(game->engine().pointer().held) << "the first finger is still down";
    // The echo's release comes while the first finger is still down and must not end that finger's
    // press.
    mouseButton(SDL_MOUSEBUTTONUP, 640, 690, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    EXPECT_FALSE(game->engine().pointer().held);
    EXPECT_EQ(count("log: ping logic"), 1u);
    EXPECT_EQ(count("log: add"), 0u);
}

TEST_F(WindowInput, TheVideoPanelTakesEveryTapUntilItsCloseControlIsTapped) {
    const auto video = showVideo();  // the game keeps its ad while it plays
    click(640, 360);
    EXPECT_EQ(count("log: ping"), 0u) << "the game under the video gets nothing";
    EXPECT_TRUE(game->ads().video().has_value());

    const Rect close = videoCloseArea(game->screen());
    // The close area is measured from the bottom like the engine's pointer, while SDL's mouse
    // counts from the top, so the centre's y is turned over.
    const int x = int(close.x + close.w / 2), y = game->screen().height - int(close.y + close.h / 2);
    mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
    // Let go in the middle of the screen, over the game's own button: this must neither close the
    // video nor tap the button.
    mouseButton(SDL_MOUSEBUTTONUP, 640, 360);
    EXPECT_TRUE(game->ads().video().has_value()) << "pressed on the close control, let go elsewhere: stays";
    click(x, y);
    EXPECT_FALSE(game->ads().video().has_value());
    click(640, 360);
    EXPECT_EQ(count("log: ping logic"), 1u) << "with the video gone, taps reach the game again";
}

TEST_F(WindowInput, TheBannerStripTakesTapsOnItWhileItShows) {
    // The banner lies along the bottom edge, over the place where the bottom control is clicked.
    auto banner = game->ads().createBanner("banner", AdSize::anchoredAdaptiveLandscape(1280), AdPosition::Bottom);
    banner->load({});
    // Time for the simulated load to finish; the banner shows without a separate call to show it.
    frames(60);
    ASSERT_TRUE(game->ads().bannerShowing());
    click(640, 690);
    click(640, 360);
    EXPECT_EQ(count("log: add"), 0u) << "the bottom control lies under the banner";
    EXPECT_EQ(count("log: ping logic"), 1u) << "above the banner the game plays on";
    banner->hide();
    // The same click that the banner swallowed now reaches the control, so the missing tap before
    // was the banner's doing.
    click(640, 690);
    EXPECT_EQ(count("log: add 3 logic"), 1u);
}

TEST_F(WindowInput, MTogglesTheSound) {
    key(SDLK_m);
    EXPECT_TRUE(game->audio().muted());
    key(SDLK_m);
    EXPECT_FALSE(game->audio().muted());
}

TEST_F(WindowInput, EscapeQuitsOnlyWhenHeldTwoSecondsWithAHintWhileHeld) {
    game->render();
    const std::vector<Uint32> before = frame();
    key(SDLK_ESCAPE);
    // One second, half of what quitting takes.
    frames(60);
    EXPECT_NE(frame(), before) << "a hint shows while Esc is held";
    keyUp(SDLK_ESCAPE);
    // Were the hold still counted after the key is up, it would stand at three seconds here and
    // the game would quit.
    frames(120);
    EXPECT_FALSE(game->quitRequested()) << "a press of a second does not quit, nor does the time after it";
    EXPECT_EQ(frame(), before) << "the hint goes with the key";
    key(SDLK_ESCAPE);
    // 100 frames and then 10 make 110, short of the 120 that two seconds take; 15 more make 125.
    // Had the repeat started a new hold, only 25 frames would count at the end and the last check
    // would fail.
    frames(100);
    key(SDLK_ESCAPE, true);  // the keyboard's repeats start no new hold
    frames(10);
    EXPECT_FALSE(game->quitRequested());
    frames(15);
    EXPECT_TRUE(game->quitRequested()) << "two seconds held";
}

TEST_F(WindowInput, PPausesTheGameAndPOrATapGoesOn) {
    frames(10);
    const double t = game->engine().time();
    key(SDLK_p);
    ASSERT_TRUE(game->paused());
    EXPECT_TRUE(game->audio().paused()) << "no sound plays";
    frames(120);
    // Compared exactly: a paused game must not add even a tiny step.
    EXPECT_EQ(game->engine().time(), t) << "no game time passes";
    const std::vector<Uint32> pausedFrame = frame();
    key(SDLK_p);
    EXPECT_FALSE(game->paused());
    EXPECT_NE(frame(), pausedFrame) << "the pause panel goes";
    frames(6);
    // Six frames of 1/60 s after the pause add 0.1 s, so the two seconds spent paused are not made
    // up for.
    EXPECT_NEAR(game->engine().time(), t + 0.1, 1e-9);

    key(SDLK_p);
    // The click is on the middle button, which would log a ping if the tap were passed on as well.
    click(640, 360);
    EXPECT_FALSE(game->paused()) << "a tap goes on";
    EXPECT_EQ(count("log: ping logic"), 0u) << "and is not a tap on the game";
}

// No key-up is ever sent, as when another window has the keyboard. With the 120 frames that
// follow, the hold would come to three seconds if losing the focus did not end it.
TEST_F(WindowInput, LosingTheFocusPausesAndEndsAHeldEscape) {
    key(SDLK_ESCAPE);
    frames(60);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
    EXPECT_TRUE(game->paused());
    frames(120);
    EXPECT_FALSE(game->quitRequested());
}

TEST_F(WindowInput, PlayingUntilTheWindowClosesSavesTheStore) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Only queued, not pumped as send() would do, so that play() finds it in its own loop and
    // returns.
    SDL_PushEvent(&quit);
    EXPECT_EQ(game->play(), 0);
    // The fixture emptied the folder before the game was made, so the file can only come from this
    // session.
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json")) << console.str();
}

TEST_F(WindowInput, AResizeGivesTheEngineTheNewScreen) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this event SDL carries the new width in data1 and the new height in data2.
    e.window.data1 = 800;
    e.window.data2 = 600;
    send(e);
    EXPECT_EQ(game->screen().width, 800);
    EXPECT_EQ(game->screen().height, 600);
    game->render();
    // On the old screen this point was empty: the middle button reached from 590 to 690 across.
    // The ping therefore shows that the layout moved with the size.
    click(400, 300);
    EXPECT_EQ(count("log: ping logic"), 1u) << "the middle is where the new screen's middle is";
}

TEST_F(WindowInput, TextIsRenderedOnceAndThenDrawnFromTheCache) {
    game->render();
    const std::uint64_t first = game->text().rendered();
    // Equal words share one cached picture, so the three texts on screen cost two renderings.
    EXPECT_EQ(first, 2u) << "the label, and the word both buttons show";
    for (int i = 0; i < 20; ++i) {
        game->step(1.0 / 60);
        game->render();
    }
    EXPECT_EQ(game->text().rendered(), first);
    // Counts texts drawn, cached or not: the label and "Tap" on each of the two buttons.
    EXPECT_EQ(game->stats().texts, 3u);
}

// --record: the window's clicks and frames as a script whose replay taps the same.
TEST_F(WindowInput, ARecordedSessionReplaysToTheSameTaps) {
    // The option is set before the second game is made. The first one got no clicks, so the tap
    // counts from console belong to the recorded session alone.
    options.record = (folder / "session.sim").string();
    game.reset();  // one SDL session at a time
    game = std::make_unique<WindowGame>(options, assets, registry, WindowGame::Target::Offscreen, console);
    game->boot();
    click(640, 360);
    click(640, 360);
    mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360);  // pressed in the middle, let go at the bottom: no tap
    mouseMotion(640, 500);
    mouseButton(SDL_MOUSEBUTTONUP, 640, 690);
    click(640, 690);
    ASSERT_EQ(game->takeScreenshot((folder / "shot.png").string(), 3), 0);
    // Ending the game finishes the recording, so the file is read only after this. The script must
    // close with "quit".
    game.reset();
    std::ifstream in(folder / "session.sim");
    const std::string recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(recording.substr(recording.size() - 5), "quit\n") << recording;

    std::ostringstream trace, errors;
    // The replay runs without a window, on the same assets and registry, and writes what happens
    // to trace as events.
    ASSERT_EQ(runSim(recording, assets, registry, trace, errors), 0) << errors.str() << recording;
    // The counterpart of count(), which searches only the console; this one searches any text,
    // here the replay's trace.
    auto times = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("log: ping logic"), 2u);
    // Two pings and one add in both the session and its replay. The drag from the middle to the
    // bottom control must count as a tap in neither.
    EXPECT_EQ(times(trace.str(), "\"text\":\"ping logic\""), 2u) << trace.str();
    EXPECT_EQ(count("log: add 3 logic"), 1u);
    EXPECT_EQ(times(trace.str(), "\"text\":\"add 3 logic\""), 1u);
    EXPECT_EQ(times(trace.str(), "\"ev\":\"save\""), 1u) << "the window saved on its way out";
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
