// A session played on the engine directly, as the window plays it, with the
// recorder taking it down: the recording replayed by the sim runner prints the
// very trace the session printed.
#include "app/GameComponents.h"
#include "platform/Assets.h"
#include "platform/AudioOutput.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "platform/Random.h"
#include "platform/SessionRecorder.h"
#include "platform/SimulatedAds.h"
#include "platform/headless/ScriptedDevice.h"
#include "platform/headless/SimRunner.h"
#include "platform/headless/TraceWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using namespace engine;

// Says yes to whatever address it is handed and opens nothing, so a played session never leaves
// the test process.
class AnyLink final : public LinkOpener {
public:
    bool open(std::string_view) override { return true; }
};

// Built on the first call and shared from then on, so the played session and its replay work from
// the same registered components.
const ComponentRegistry& gameRegistry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        trainride::registerGameComponents(r);
        return r;
    }();
    return registry;
}

// Loaded once per process; the played engine and the sim runner are both given this one library.
const AssetLibrary& gameAssets() {
    static std::vector<AssetProblem> problems;
    static const AssetLibrary assets = AssetLibrary::load(TRAINRIDE_ASSET_DIR, problems);
    return assets;
}

// The game with the services a window gives it, the trace in place of its console.
class Session {
public:
    // The trace and the device take their clock from the engine, yet are built before it. Their
    // lambdas therefore look at game when they are called and answer zero while there is none.
    Session(std::uint64_t seed, ScreenSize screen)
        : trace(out, errors, [this] { return TraceWriter::When{game ? game->frameCount() : 0, game ? game->time() : 0}; }),
          device([this] { return game ? game->time() : 0.0; }),
          ads(mainThread, trace),
          game(std::make_unique<Engine>(gameAssets(), gameRegistry(),
                                        EngineServices{device, device, store, audio, links, ads, mainThread, trace},
                                        EngineSettings{seed, screen})) {}

    // Members are built in the order declared: the streams before the trace that writes to them,
    // the main thread queue and the trace before the ads.
    std::ostringstream out, errors;
    TraceWriter trace;
    ScriptedDevice device;
    MemoryPreferences store;
    SilentAudio audio;
    AnyLink links;
    MainThreadQueue mainThread;
    SimulatedAds ads;
    // Declared last, so the engine is built after the services it is given and destroyed before
    // them.
    std::unique_ptr<Engine> game;
};

// The script the recorder wrote and the trace the live session printed, both taken from one run.
struct Played {
    std::string recording;
    std::string trace;
};

// Random taps and drags over the whole screen, frames of uneven lengths, a
// rotated screen halfway, then the game closes and saves.
Played play(const std::string& scene, std::uint64_t seed) {
    std::ostringstream recording;
    Session s(seed, {1280, 720});
    // The device and the store are filled before the recorder starts, because start writes their
    // state at the head of the recording.
    s.device.setPlatform(PlatformKind::Android);
    s.device.setLanguage("ja");
    s.device.setUtcOffset(9 * 3600);
    s.store.setInt("kidou", 2);
    s.store.setInt("SaveHeart", 7);
    s.store.setText("today_save", "-8584871176854775808");
    SessionRecorder recorder(recording);
    recorder.start(s.device, s.device, s.store, seed, s.game->screen(), scene);
    s.game->boot(scene);
    Random draws(seed);
    for (int i = 0; i < 1500; ++i) {
        // Frames 0, 7, 14 and so on last exactly 1/60 second, the others between 0.01 and 0.04.
        // Such lengths replay to the same times only if the recording keeps every digit.
        const double dt = i % 7 == 0 ? 1.0 / 60 : 0.01 + double(draws.range(0.0f, 0.03f));
        // Each input goes to the recorder and to the game with the same values and in the same
        // order. An input given to only one of them would make the replay drift from the session.
        recorder.frame(dt);
        s.game->step(dt);
        // Frame 750 itself is stepped on the wide screen. The next tap comes at 756 and is drawn
        // from the 720 by 1280 area.
        if (i == 750) {
            recorder.screen({720, 1280});
            s.game->setScreen({720, 1280});
        }
        // Taps fall on multiples of nine, 0 to 1494, 167 in all. The odd ones, such as 9 and 27,
        // become drags.
        if (i % 9 != 0) continue;
        const ScreenSize screen = s.game->screen();
        const float x = draws.range(0.0f, float(screen.width)), y = draws.range(0.0f, float(screen.height));
        recorder.pointerDown(x, y);
        s.game->pointerDown(x, y);
        if (i % 2) {
            // The end of the drag is not clamped: with y below 40.5 the pointer goes above the
            // screen's top edge.
            recorder.pointerMove(x + 3.25f, y - 40.5f);
            s.game->pointerMove(x + 3.25f, y - 40.5f);
        }
        recorder.pointerUp();
        s.game->pointerUp();
    }
    // The session saves through the engine while the recording gets only a quit, so the traces
    // match only if the replayed quit prints what this save prints.
    s.game->preferences().save();
    recorder.quit();
    return {recording.str(), s.out.str()};
}

class RecordedSession : public testing::TestWithParam<const char*> {};

TEST_P(RecordedSession, ReplaysToTheSameTrace) {
    const Played played = play(GetParam(), 5);
    std::ostringstream replayed, errors;
    ASSERT_EQ(runSim(played.recording, gameAssets(), gameRegistry(), replayed, errors), 0)
        << errors.str() << played.recording;
    // Two almost empty traces would also be equal, so the session must have printed more than
    // twenty lines.
    EXPECT_GT(std::count(played.trace.begin(), played.trace.end(), '\n'), 20) << "the session did things";
    EXPECT_EQ(replayed.str(), played.trace);
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecordedSession, testing::Values("", "TitleScene", "MainScene"));

TEST(Recorder, FramesOfOneLengthShareALineAndEveryNumberReadsBackExactly) {
    std::ostringstream out;
    {
        // The scope ends the recorder before the text is read. Equal frames are counted into one
        // line, and nothing follows the last frame to close its count.
        SessionRecorder recorder(out);
        for (int i = 0; i < 3; ++i) recorder.frame(1.0 / 60);
        // In doubles this sum is 0.30000000000000004, so a recording rounded to fewer digits would
        // read back as another number.
        recorder.frame(0.1 + 0.2);
        recorder.pointerDown(1.0f / 3, 719.5f);
        // A frame of no length is written as 1e-09, not as zero.
        recorder.frame(0);
    }
    EXPECT_EQ(out.str(),
              "frame 3 dt=0.016666666666666666\n"
              "frame 1 dt=0.30000000000000004\n"
              "pointer down 0.33333334 719.5\n"
              "frame 1 dt=1e-09\n");
}

TEST(Recorder, StoreTextsAreQuotedAndALineBreakIsLeftOut) {
    MemoryPreferences store;
    store.setText("plain", "two words \"quoted\" \\ end");
    store.setText("broken", "one\ntwo");
    ScriptedDevice device([] { return 0.0; });
    std::ostringstream out;
    SessionRecorder recorder(out);
    recorder.start(device, device, store, 3, {1280, 720}, "Title Scene");
    const std::string text = out.str();
    EXPECT_NE(text.find("prefs text plain \"two words \\\"quoted\\\" \\\\ end\"\n"), std::string::npos) << text;
    // The value with the line break is dropped whole: not even its first half may appear, since a
    // script is read line by line.
    EXPECT_EQ(text.find("one"), std::string::npos);
    EXPECT_NE(text.find("boot \"Title Scene\"\n"), std::string::npos);
    EXPECT_NE(text.find("device platform=other language=en online=1 heading=0 tz=+00:00 now=2025-01-01T10:00:00 "
                        "screen=1280x720 seed=3\n"),
              std::string::npos)
        << text;
}

}  // namespace
