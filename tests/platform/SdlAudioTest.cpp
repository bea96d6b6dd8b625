// The window backend's sound: the mixing that runs in the device callback,
// tried on plain buffers, and the device wrapper on SDL's dummy driver.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/SdlAudio.h"

#include "platform/Clip.h"
#include "platform/sdl/DiskCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// The first half calls VoiceMixer::mix directly on float buffers, standing in for the device
// callback, so each result can be worked out by hand; no SDL device is opened there. The second
// half builds SdlAudio on a driver chosen through the environment and checks voice ids, volume,
// logged lines and the files left in a disk cache. Time moves in the mixer tests only when mix is
// called, so whether a voice has faded or ended depends on how many frames were asked for before
// the check. In the device tests the driver, the log and the cache are declared before the
// SdlAudio that uses them, and so outlive it.
constexpr int kDeviceRate = 1000;             // small numbers keep the frame arithmetic readable
// Restated here, not read from the mixer, so it must follow kDeviceRate by hand: at 2000 frames a
// second, 10 ms would be 20.
constexpr std::size_t kFadeFrames = 10;  // 10 ms at kDeviceRate

// The buffer starts at 99, far outside the range of sound, so a sample that mix skips or adds to
// instead of overwriting shows up. A frame holds one sample per channel: 6 frames on 2 channels
// give 12 samples. Each call also moves the mixer's voices on by that many frames.
std::vector<float> mixFrames(VoiceMixer& mixer, std::size_t frames, int channels = 1) {
    std::vector<float> out(frames * static_cast<std::size_t>(channels), 99.0f);
    mixer.mix(out, channels);
    return out;
}

float devicePeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// A steady level, so what the mixer does to it is plain to see.
std::vector<float> level(float value, std::size_t frames) { return std::vector<float>(frames, value); }

TEST(SoftLimit, LeavesQuietSoundsAloneAndNeverReachesFullScale) {
    // Exact equality is meant: up to 0.5 either way the limiter must not alter a sample at all.
    for (float quiet : {0.0f, 0.1f, -0.3f, 0.5f, -0.5f}) EXPECT_EQ(softLimit(quiet), quiet);
    float previous = softLimit(0.5f);
    for (float loud = 0.55f; loud < 20.0f; loud += 0.05f) {
        SCOPED_TRACE(loud);
        const float limited = softLimit(loud);
        EXPECT_LT(limited, 1.0f);
        // Equal is allowed, because far above full scale neighbouring results may round to the
        // same float.
        EXPECT_GE(limited, previous) << "louder in must never be quieter out";
        EXPECT_EQ(softLimit(-loud), -limited);
        previous = limited;
    }
}

TEST(VoiceMixer, SilentWithNothingPlaying) {
    VoiceMixer mixer(kDeviceRate);
    EXPECT_EQ(devicePeakOf(mixFrames(mixer, 50, 2)), 0.0f);
}

TEST(VoiceMixer, OneVoiceComesOutOnEveryChannelUntilItEnds) {
    VoiceMixer mixer(kDeviceRate, 0.5f);
    const std::vector<float> clip{0.1f, -0.2f, 0.3f, 0.4f};
    mixer.play(1, clip);
    const auto out = mixFrames(mixer, 6, 2);
    // Each clip sample is halved by the gain and written to both channels, so 0.1 becomes 0.05
    // twice. The clip's 4 frames fill 8 samples, and the last 2 frames must be zeros.
    const std::vector<float> expected{0.05f, 0.05f, -0.1f, -0.1f, 0.15f, 0.15f, 0.2f, 0.2f, 0, 0, 0, 0};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << "at " << i;
    EXPECT_FALSE(mixer.isPlaying(1));
}

TEST(VoiceMixer, OverlappingVoicesBothSound) {
    const auto first = level(0.2f, 100);
    const auto second = level(0.1f, 100);
    VoiceMixer one(kDeviceRate);
    one.play(1, first);
    VoiceMixer two(kDeviceRate);
    two.play(1, first);
    two.play(2, second);
    const auto alone = mixFrames(one, 100);
    const auto together = mixFrames(two, 100);
    EXPECT_FLOAT_EQ(alone[50], 0.2f);
    // The sum, 0.3, stays under the 0.5 where limiting may begin, so plain addition is expected.
    EXPECT_FLOAT_EQ(together[50], 0.3f);
}

TEST(VoiceMixer, ManyLoudVoicesAreLimitedNotClipped) {
    VoiceMixer mixer(kDeviceRate);
    // One voice at 0.45 is below the limiter's threshold; ten add up to 4.5, so only the sum needs
    // limiting.
    const auto loud = level(0.45f, 100);
    for (VoiceId id = 1; id <= 10; ++id) mixer.play(id, loud);
    const auto out = mixFrames(mixer, 100);
    EXPECT_LT(devicePeakOf(out), 1.0f);
    EXPECT_GT(out[50], 0.9f) << "a pile of voices is still louder than one";
}

TEST(VoiceMixer, StopFadesTheVoiceOutAndEndsIt) {
    VoiceMixer mixer(kDeviceRate);
    const auto held = level(0.4f, 1000);
    mixer.play(7, held);
    // Starts the fade in mid-clip. With 1000 frames in the clip, the silence later can only come
    // from stop, not from the clip running out.
    mixFrames(mixer, 10);
    mixer.stop(7);
    // stop only begins the fade; the voice ends once mix has played the fade through.
    EXPECT_TRUE(mixer.isPlaying(7)) << "still fading";
    const auto out = mixFrames(mixer, kFadeFrames + 10);
    EXPECT_FLOAT_EQ(out[0], 0.4f) << "the fade starts from where the voice was";
    EXPECT_TRUE(std::is_sorted(out.begin(), out.begin() + kFadeFrames, std::greater<>()));
    EXPECT_TRUE(std::all_of(out.begin() + kFadeFrames, out.end(), [](float s) { return s == 0.0f; }));
    EXPECT_FALSE(mixer.isPlaying(7));
}

TEST(VoiceMixer, StopLeavesOtherVoicesAndUnknownVoicesAlone) {
    VoiceMixer mixer(kDeviceRate);
    const auto held = level(0.2f, 1000);
    mixer.play(1, held);
    mixer.play(2, held);
    mixer.stop(1);
    mixer.stop(12345);  // never started
    mixer.stop(0);
    // 100 frames outlast the 10-frame fade, so the last sample holds voice 2 alone.
    const auto out = mixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(out.back(), 0.2f);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(mixer.isPlaying(2));
}

TEST(VoiceMixer, WhenEverySlotSoundsTheOldestVoiceGivesWay) {
    VoiceMixer mixer(kDeviceRate);
    const auto held = level(0.01f, 1000);
    // Starts one voice more than there are slots. Ids rise in order of starting, so 1 is the
    // oldest, and it must be gone at once, without a mix call to fade it.
    for (VoiceId id = 1; id <= VoiceMixer::kMaxVoices + 1; ++id) mixer.play(id, held);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(mixer.isPlaying(2));
    EXPECT_TRUE(mixer.isPlaying(VoiceMixer::kMaxVoices + 1));
}

TEST(VoiceMixer, GainChangesGlideInsteadOfJumping) {
    VoiceMixer mixer(kDeviceRate);
    const auto held = level(0.4f, 1000);
    mixer.play(1, held);
    mixer.setGain(0.0f);
    // Five frames beyond the fade, so the last sample shows the gain settled at zero.
    const auto out = mixFrames(mixer, kFadeFrames + 5);
    EXPECT_GT(out[0], 0.3f);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), std::greater<>()));
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(mixer.isPlaying(1)) << "a silenced voice keeps its place in time";
}

TEST(VoiceMixer, EmptyClipsAndOddBuffersAreHarmless) {
    VoiceMixer mixer(kDeviceRate);
    const std::vector<float> nothing;
    mixer.play(1, nothing);
    EXPECT_FALSE(mixer.isPlaying(1));
    const auto held = level(0.2f, 100);
    mixer.play(2, held);
    std::vector<float> ragged(5, 99.0f);  // two stereo frames and a stray sample
    // Five samples hold two whole stereo frames; the fifth must be cleared, not left at 99.
    mixer.mix(ragged, 2);
    EXPECT_FLOAT_EQ(ragged[3], 0.2f);
    EXPECT_EQ(ragged[4], 0.0f);
}

// ---- The device wrapper ----

// Points SDL at an audio driver for one test and puts the old choice back after.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty optional means the variable was not set, which is restored by unsetting it, not
        // by setting it to an empty string.
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> previous_;
};

Clip beep() {
    return {"beep", {{"voices", {{{"wave", "sine"}, {"freq", 440}, {"duration", 0.2}}}}}};
}

struct Logged {
    std::vector<std::string> lines;
    // The sink captures this, so the Logged must stay in place for as long as the sink can be
    // called.
    LogSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

TEST(SdlAudio, WithoutASoundDeviceItPlaysSilentlyAndSaysSoOnce) {
    AudioDriver driver("no-such-driver");
    Logged log;
    SdlAudio audio(log.sink());
    EXPECT_FALSE(audio.hasDevice());
    std::set<VoiceId> voices;
    for (int i = 0; i < 3; ++i) voices.insert(audio.start(beep()));
    EXPECT_EQ(voices.size(), 3u) << "every start still gets its own voice";
    audio.stop(*voices.begin());
    audio.setVolume(20);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("silently"), std::string::npos) << log.lines[0];
}

TEST(SdlAudio, PlaysOnTheDummyDriver) {
    AudioDriver driver("dummy");
    Logged log;
    SdlAudio audio(log.sink());
    EXPECT_TRUE(audio.hasDevice());
    const VoiceId first = audio.start(beep());
    const VoiceId second = audio.start(beep());
    EXPECT_NE(first, second);
    audio.stop(first);
    audio.stop(first);  // twice is harmless
    // The front() call is evaluated only when the check fails, and then there is a line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(SdlAudio, VolumeIsClampedAndMuteIsRemembered) {
    AudioDriver driver("dummy");
    SdlAudio audio;
    EXPECT_EQ(audio.volume(), SdlAudio::kDefaultVolume);
    EXPECT_FALSE(audio.muted());
    audio.setVolume(140);
    EXPECT_EQ(audio.volume(), 100);
    audio.setVolume(-5);
    EXPECT_EQ(audio.volume(), 0);
    audio.setMuted(true);
    EXPECT_TRUE(audio.muted());
    audio.setVolume(80);
    EXPECT_TRUE(audio.muted()) << "changing the volume does not unmute";
}

TEST(SdlAudio, ABadRecipeIsReportedOnceAndStaysSilent) {
    AudioDriver driver("dummy");
    Logged log;
    SdlAudio audio(log.sink());
    const Clip broken{"broken", {{"voices", {{{"wave", "kazoo"}, {"duration", 0.2}}}}}};
    audio.start(broken);
    audio.start(broken);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'broken'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("kazoo"), std::string::npos) << log.lines[0];
}

// A clip synthesised once is kept in the disk cache; a later run reads it
// instead of writing it again, and one damaged there is synthesised and
// written again, byte for byte as before.
TEST(SdlAudio, ClipsAreKeptInTheDiskCache) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart.
    const fs::path folder = fs::path(testing::TempDir()) / ("sound-cache-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const auto entries = [&folder] {
        std::vector<fs::path> found;
        for (const auto& file : fs::directory_iterator(folder)) found.push_back(file.path());
        return found;
    };
    const auto text = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    AudioDriver driver("dummy");
    DiskCache disk(folder);
    {
        SdlAudio audio;
        audio.keepClipsIn(&disk);
        audio.start(beep());
        audio.start(beep());
    }
    ASSERT_EQ(entries().size(), 1u);
    const fs::path entry = entries().front();
    const std::string kept = text(entry);
    // Set back an hour so that a later touch is visible even where file times are coarse. The time
    // is then read back, since the file system may round it.
    fs::last_write_time(entry, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto written = fs::last_write_time(entry);
    {
        SdlAudio audio;
        audio.keepClipsIn(&disk);
        audio.start(beep());
    }
    EXPECT_EQ(entries().size(), 1u);
    EXPECT_EQ(text(entry), kept);
    EXPECT_GT(fs::last_write_time(entry), written) << "read, so marked as used";
    // Cuts off the last 4 bytes. The temporary stream closes at the end of the statement, so the
    // shortened file is on disk before the next SdlAudio looks for it.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << kept.substr(0, kept.size() - 4);
    {
        SdlAudio audio;
        audio.keepClipsIn(&disk);
        audio.start(beep());
    }
    EXPECT_EQ(text(entry), kept);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
