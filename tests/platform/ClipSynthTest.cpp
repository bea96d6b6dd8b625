/*
 * Tests the clip synthesizer on the game's own clips and on recipes built here, good and broken. A
 * small analysis kit does the listening: spectrumAt windows a stretch of samples and runs fft on
 * it, wholeSpectrum sums such windows over a clip, and helpers reduce the result to a loudest
 * pitch, a brightness or a noisiness. The library tests share one rendering of assets/clips.json,
 * made before the first of them runs. Helpers that give Hz assume kRate, so samples of another
 * rate must not go through them.
 */
#include "platform/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Low enough to keep the spectra cheap, high enough for every pitch the clips use.
constexpr int kRate = 22050;
// Must be a power of two for fft. At kRate it spans about 93 ms and its bins lie 22050 / 2048,
// about 10.8 Hz, apart.
constexpr std::size_t kWindow = 2048;

// ---- A little spectrum analysis, enough to tell sounds apart ----

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Bit-reversed order lets the passes below work in place. j counts with its bits mirrored: for
    // n = 8 it goes 4, 2, 6, 1 as i goes 1 to 4. Without the i < j test, i = 4 with j = 1 would
    // undo the swap made at i = 1.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len, until a single one
    // covers the whole array.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const auto root = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k, w *= root) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Magnitudes of the bins up to half the rate, for a Hann window starting at `from`.
std::vector<double> spectrumAt(const std::vector<float>& samples, std::size_t from) {
    // Starts as zeros, so a window running past the end of the samples is padded with silence, and
    // one beginning past it gives only zeros.
    std::vector<std::complex<double>> frame(kWindow);
    for (std::size_t i = 0; i < kWindow && from + i < samples.size(); ++i) {
        // 0 at the window's edge and 1 at its middle, i = 1024; a sharp cut would smear a tone
        // over many bins.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kWindow);
        frame[i] = samples[from + i] * hann;
    }
    fft(frame);
    std::vector<double> magnitudes(kWindow / 2);
    for (std::size_t i = 0; i < magnitudes.size(); ++i) magnitudes[i] = std::abs(frame[i]);
    return magnitudes;
}

// The spectrum of the whole clip: every window's magnitudes summed.
std::vector<double> wholeSpectrum(const std::vector<float>& samples) {
    std::vector<double> total(kWindow / 2, 0.0);
    // Half-window steps make the overlapping Hann curves add up to a constant, so a sound counts
    // the same wherever it falls after the first half window. Summing magnitudes keeps windows of
    // different phase from cancelling.
    for (std::size_t from = 0; from < samples.size(); from += kWindow / 2) {
        const auto part = spectrumAt(samples, from);
        for (std::size_t i = 0; i < total.size(); ++i) total[i] += part[i];
    }
    return total;
}

double binHz(std::size_t bin) { return static_cast<double>(bin) * kRate / kWindow; }

// Skips bin 0, the constant offset, which is no pitch. The lowest of equally strong bins wins, and
// a silent spectrum gives bin 1, about 10.8 Hz, rather than 0.
double dominantHz(const std::vector<double>& spectrum) {
    return binHz(static_cast<std::size_t>(std::max_element(spectrum.begin() + 1, spectrum.end()) - spectrum.begin()));
}

double dominantHzAt(const std::vector<float>& samples, double seconds) {
    return dominantHz(spectrumAt(samples, static_cast<std::size_t>(seconds * kRate)));
}

// The mean frequency weighted by magnitude: equal strength at 200 and 600 Hz gives 400.
double centroidHz(const std::vector<double>& spectrum) {
    double weighted = 0.0, total = 0.0;
    for (std::size_t i = 1; i < spectrum.size(); ++i) {
        weighted += binHz(i) * spectrum[i];
        total += spectrum[i];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

// Near 1 for noise, near 0 for a few clean tones.
double flatness(const std::vector<double>& spectrum) {
    // Geometric mean over arithmetic mean: bins of 1 and 9 give 3 / 5 = 0.6, equal bins give 1.
    // The tiny term added keeps the logarithm finite where a bin is exactly zero.
    double logSum = 0.0, sum = 0.0;
    for (std::size_t i = 1; i < spectrum.size(); ++i) {
        logSum += std::log(spectrum[i] + 1e-12);
        sum += spectrum[i];
    }
    const double n = static_cast<double>(spectrum.size() - 1);
    return std::exp(logSum / n) / (sum / n);
}

// The dominant pitch every 50 ms across the held part of a clip.
std::vector<double> pitchTrack(const std::vector<float>& samples) {
    std::vector<double> track;
    // Leaves out the first and last 100 ms. The first window needs 2205 + 2048 + 2205 samples, so
    // a clip of 6458 or fewer, about 0.29 s, gives an empty track.
    for (std::size_t from = kRate / 10; from + kWindow + kRate / 10 < samples.size(); from += kRate / 20)
        track.push_back(dominantHz(spectrumAt(samples, from)));
    return track;
}

// Highest pitch over lowest, so 600 to 1200 Hz gives 2. The iterators are read only when the track
// has entries, and dominantHz gives at least bin 1, so the divisor isn't zero.
double rangeRatio(const std::vector<double>& track) {
    const auto [low, high] = std::minmax_element(track.begin(), track.end());
    return track.empty() ? 1.0 : *high / *low;
}

// How often the pitch changes direction.
int turnsIn(const std::vector<double>& track) {
    // direction keeps the last real move, so a level stretch neither counts as a turn nor hides
    // one: 400, 500, 500, 450 is one turn.
    int turns = 0, direction = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
        const int now = track[i] > track[i - 1] ? 1 : track[i] < track[i - 1] ? -1 : 0;
        if (now != 0 && direction != 0 && now != direction) ++turns;
        if (now != 0) direction = now;
    }
    return turns;
}

// Roughly the pitch of a clean tone: half the zero crossings per second.
double crossingsHz(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    // A cycle crosses zero twice, hence the half: 220 crossings in a quarter of a second are 440
    // Hz. The divisor is the distance, so to must lie beyond from.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return crossings * 0.5 * kRate / static_cast<double>(to - from);
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    // A NaN sample is passed over, because comparing with it is false, so finiteness has to be
    // checked separately. An empty clip gives 0.
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double secondsOf(const std::vector<float>& samples, int rate = kRate) {
    return static_cast<double>(samples.size()) / rate;
}

json tone(const char* wave, double freq, double duration) {
    return {{"voices", {{{"wave", wave}, {"freq", freq}, {"duration", duration}}}}};
}

// ---- The game's clip library ----

class ClipLibrary : public ::testing::Test {
protected:
    // Runs once for the suite. The parser is told not to throw, so broken JSON comes back as a
    // discarded value and fails with the message below.
    static void SetUpTestSuite() {
        std::ifstream in(TRAINRIDE_ASSET_DIR "/clips.json");
        ASSERT_TRUE(in) << "assets/clips.json is missing";
        library_ = json::parse(in, nullptr, false);
        ASSERT_FALSE(library_.is_discarded()) << "assets/clips.json is not valid JSON";
        for (const auto& [name, recipe] : library_.at("clips").items()) rendered_[name] = synthesizeClip(recipe, kRate);
    }

    static const std::vector<float>& clip(const std::string& name) {
        // operator[] would add an empty clip under the wrong name to the map other tests walk. A
        // missing name fails the test but still returns a vector that outlives the call.
        const auto found = rendered_.find(name);
        if (found != rendered_.end()) return found->second;
        ADD_FAILURE() << "no clip named " << name;
        static const std::vector<float> none;
        return none;
    }

    // Static because GoogleTest makes a new fixture object for each test, while these are filled
    // once; tests must only read them.
    static inline json library_;
    static inline std::map<std::string, std::vector<float>> rendered_;
};

TEST_F(ClipLibrary, EveryClipIsAShortSoftSound) {
    // The loop below would pass on an empty library without checking a thing.
    ASSERT_FALSE(rendered_.empty());
    for (const auto& [name, recipe] : library_.at("clips").items()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(validateClipRecipe(recipe), std::nullopt);
        const auto& samples = clip(name);
        EXPECT_GE(secondsOf(samples), 0.1);
        EXPECT_LE(secondsOf(samples), 1.5);
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_LE(peakOf(samples), 0.5f);
        EXPECT_GT(peakOf(samples), 0.1f) << "too quiet to hear next to the others";
    }
}

TEST_F(ClipLibrary, ClipsSoundLikeWhatTheyAre) {
    const auto bell = wholeSpectrum(clip("bell"));
    const auto horn = wholeSpectrum(clip("horn"));
    const auto door = wholeSpectrum(clip("door"));
    EXPECT_LT(dominantHz(horn), 400.0);
    EXPECT_GT(dominantHz(bell), 800.0);
    EXPECT_LT(centroidHz(horn), centroidHz(bell));
    EXPECT_LT(dominantHz(wholeSpectrum(clip("freight_horn"))), dominantHz(horn));
    EXPECT_GT(flatness(door), 5.0 * flatness(bell)) << "the door should hiss, not ring";
    EXPECT_GT(flatness(door), 5.0 * flatness(horn));
}

// The two moments, 0.02 and 0.42 s, must fall within different tones. 60 Hz is more than five
// bins, so jitter between neighbouring bins can't pass for an alternation.
TEST_F(ClipLibrary, TwoToneClipsAlternate) {
    for (const char* name : {"siren_police", "kankan", "pinpon"}) {
        SCOPED_TRACE(name);
        const auto& samples = clip(name);
        const double first = dominantHzAt(samples, 0.02);
        const double second = dominantHzAt(samples, 0.42);
        EXPECT_GT(std::abs(first - second), 60.0) << first << " Hz then " << second << " Hz";
    }
    EXPECT_GT(dominantHzAt(clip("pinpon"), 0.02), dominantHzAt(clip("pinpon"), 0.5)) << "high then low";
}

TEST_F(ClipLibrary, GlidesGoTheRightWay) {
    struct Glide {
        const char* name;
        bool rises;
    };
    const Glide glides[] = {{"pop", true}, {"pui", false}, {"fuii", true}, {"boin", true}};
    for (const auto& [name, rises] : glides) {
        SCOPED_TRACE(name);
        const auto& samples = clip(name);
        // These blips are too short for a spectrum: compare how fast the
        // wave swings in the first and last quarter instead.
        const auto quarter = samples.size() / 4;
        const double start = crossingsHz(samples, 0, quarter);
        const double end = crossingsHz(samples, samples.size() - quarter, samples.size());
        EXPECT_EQ(end > start, rises) << start << " Hz to " << end << " Hz";
    }
}

TEST_F(ClipLibrary, SirensAreTellableApart) {
    // The fire engine wails slowly over a wide range; the ambulance swings
    // faster over a narrower one.
    const auto fire = pitchTrack(clip("siren_fire"));
    const auto ambulance = pitchTrack(clip("siren_ambulance"));
    EXPECT_GT(rangeRatio(fire), rangeRatio(ambulance) * 1.2);
    EXPECT_GT(turnsIn(ambulance), turnsIn(fire));
}

TEST_F(ClipLibrary, NoTwoClipsSoundTheSame) {
    struct Features {
        double seconds;
        double dominant;
        double centroid;
    };
    std::map<std::string, Features> features;
    for (const auto& [name, samples] : rendered_) {
        const auto spectrum = wholeSpectrum(samples);
        features[name] = {secondsOf(samples), dominantHz(spectrum), centroidHz(spectrum)};
    }
    // The share is taken of the larger value: 0.50 and 0.52 s differ, as 0.02 exceeds 0.0156,
    // while 440 and 450 Hz don't, as 10 is below 13.5.
    const auto differ = [](double a, double b, double share) { return std::abs(a - b) > share * std::max(a, b); };
    for (auto a = features.begin(); a != features.end(); ++a) {
        for (auto b = std::next(a); b != features.end(); ++b) {
            const Features& x = a->second;
            const Features& y = b->second;
            EXPECT_TRUE(differ(x.seconds, y.seconds, 0.03) || differ(x.dominant, y.dominant, 0.03) ||
                        differ(x.centroid, y.centroid, 0.03))
                << a->first << " and " << b->first << " sound alike";
        }
    }
}

// ---- Recipes the asset checker must turn away ----

struct BadRecipe {
    const char* what;
    json recipe;
    const char* messageMentions;
};

json withVoice(json voice) { return {{"voices", json::array({std::move(voice)})}}; }

json manyVoices(std::size_t count) {
    json voices = json::array();
    for (std::size_t i = 0; i < count; ++i) voices.push_back({{"wave", "sine"}, {"freq", 440}, {"duration", 0.1}});
    return {{"voices", voices}};
}

const std::vector<BadRecipe>& badRecipes() {
    // The misspelt key also leaves its voice without freq, yet the message must name 'frq'. The
    // late voice lasts 5 s but starts at 8, hence the 13. NaN has to be made in code, as JSON text
    // can't express it.
    static const std::vector<BadRecipe> cases{
        {"not an object", json::array({1, 2}), "recipe"},
        {"no voices", json::object(), "voices: is missing"},
        {"voices not a list", {{"voices", "sine"}}, "voices: must be an array"},
        {"no voice at all", {{"voices", json::array()}}, "at least one voice"},
        {"too many voices", manyVoices(kMaxClipVoices + 1), "too many"},
        {"voice not an object", {{"voices", {42}}}, "voices[0]: must be a JSON object"},
        {"unknown waveform", withVoice({{"wave", "sawtooth"}, {"freq", 440}, {"duration", 0.2}}), "'sawtooth'"},
        {"waveform not a string", withVoice({{"wave", 3}, {"freq", 440}, {"duration", 0.2}}), "voices[0].wave"},
        {"missing waveform", withVoice({{"freq", 440}, {"duration", 0.2}}), "voices[0].wave: is missing"},
        {"missing frequency", withVoice({{"wave", "sine"}, {"duration", 0.2}}), "voices[0].freq: is missing"},
        {"frequency as text", withVoice({{"wave", "sine"}, {"freq", "440"}, {"duration", 0.2}}),
         "voices[0].freq: must be a number"},
        {"frequency out of hearing", withVoice({{"wave", "sine"}, {"freq", 5}, {"duration", 0.2}}), "voices[0].freq"},
        {"missing duration", withVoice({{"wave", "sine"}, {"freq", 440}}), "voices[0].duration: is missing"},
        {"negative duration", withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", -0.5}}), "voices[0].duration"},
        {"zero duration", withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", 0}}), "voices[0].duration"},
        {"duration not a number", withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", true}}),
         "voices[0].duration: must be a number"},
        {"not a finite duration", withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", std::nan("")}}),
         "voices[0].duration"},
        {"absurdly long voice", withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", 60}}), "voices[0].duration"},
        {"ends far too late", withVoice({{"wave", "sine"}, {"freq", 440}, {"start", 8}, {"duration", 5}}),
         "the clip lasts 13"},
        {"voice too loud", withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", 0.2}, {"gain", 3}}),
         "voices[0].gain"},
        {"misspelt key", withVoice({{"wave", "sine"}, {"frq", 440}, {"duration", 0.2}}), "unknown key 'frq'"},
        {"pitch on noise", withVoice({{"wave", "noise"}, {"freq", 440}, {"duration", 0.2}}), "voices[0].freq"},
        {"filter sweep without filter", withVoice({{"wave", "noise"}, {"duration", 0.2}, {"lowpass_to", 500}}),
         "voices[0].lowpass_to"},
        {"vibrato without rate",
         withVoice({{"wave", "sine"}, {"freq", 440}, {"duration", 0.2}, {"vibrato", {{"depth", 1}}}}),
         "voices[0].vibrato.rate: is missing"},
        {"tremolo too deep", {{"voices", manyVoices(1)["voices"]}, {"tremolo", {{"rate", 5}, {"depth", 2}}}},
         "tremolo.depth"},
        {"unknown top-level key", {{"voices", manyVoices(1)["voices"]}, {"volume", 1}}, "unknown key 'volume'"},
        {"second voice is the bad one",
         {{"voices", {{{"wave", "sine"}, {"freq", 440}, {"duration", 0.2}}, {{"wave", "sine"}, {"duration", 0.2}}}}},
         "voices[1].freq"},
    };
    return cases;
}

// Neither entry point may throw on a bad recipe: the validator answers with a reason, the
// synthesizer with no samples.
TEST(ClipRecipe, BadRecipesAreRejectedWithAReason) {
    for (const auto& bad : badRecipes()) {
        SCOPED_TRACE(bad.what);
        std::optional<std::string> problem;
        EXPECT_NO_THROW(problem = validateClipRecipe(bad.recipe));
        // Fatal, because the next line reads the message and an empty optional has none.
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(bad.messageMentions), std::string::npos) << *problem;
        std::vector<float> samples;
        EXPECT_NO_THROW(samples = synthesizeClip(bad.recipe, kRate));
        EXPECT_TRUE(samples.empty());
    }
}

TEST(ClipRecipe, TheSmallestRecipeUsesDefaults) {
    const json recipe = withVoice({{"wave", "noise"}, {"duration", 0.2}});
    EXPECT_EQ(validateClipRecipe(recipe), std::nullopt);
    EXPECT_EQ(synthesizeClip(recipe, kRate).size(), static_cast<std::size_t>(0.2 * kRate));
}

TEST(ClipRecipe, UnusableSampleRatesGiveNoSamples) {
    // The recipe is a good one, so the rate alone decides; the last two values stand one step
    // outside the accepted range.
    for (int rate : {0, -44100, kMinClipSampleRate - 1, kMaxClipSampleRate + 1}) {
        SCOPED_TRACE(rate);
        EXPECT_TRUE(synthesizeClip(tone("sine", 440, 0.2), rate).empty());
    }
}

// ---- What the synthesizer makes of a recipe ----

TEST(ClipSynth, SameRecipeGivesTheSameSamples) {
    // Noise is the part that could vary from call to call, so two noise voices are included, one
    // of them filtered.
    const json recipe = {{"tremolo", {{"rate", 4}, {"depth", 0.5}}},
                         {"voices",
                          {{{"wave", "noise"}, {"duration", 0.3}, {"lowpass", 4000}, {"lowpass_to", 300}},
                           {{"wave", "noise"}, {"duration", 0.3}, {"start", 0.1}},
                           {{"wave", "saw"}, {"freq", 220}, {"freq_to", 110}, {"duration", 0.3}}}}};
    const auto first = synthesizeClip(recipe, kRate);
    EXPECT_EQ(first, synthesizeClip(recipe, kRate));
    EXPECT_NE(first, synthesizeClip(recipe, 44100)) << "another rate gives other samples";
    // The clip ends with its latest voice, here the one from 0.1 to 0.4 s: 17640 samples.
    EXPECT_EQ(synthesizeClip(recipe, 44100).size(), static_cast<std::size_t>(std::ceil(0.4 * 44100)));
}

TEST(ClipSynth, EachWaveformSoundsAtItsPitch) {
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        SCOPED_TRACE(wave);
        const auto samples = synthesizeClip(tone(wave, 440, 0.5), kRate);
        // 440 Hz lies between bins 40 and 41, at about 430.7 and 441.4 Hz, so two bins, some 21.5
        // Hz, are allowed.
        EXPECT_NEAR(dominantHz(wholeSpectrum(samples)), 440.0, 2.0 * binHz(1));
    }
}

// Identical voices in step add up to kMaxClipVoices times one voice, and the sum must still come
// out at kClipPeak. The clip's own gain has to act after that levelling, or 0.5 would change
// nothing.
TEST(ClipSynth, StackedVoicesStayAtTheClipPeak) {
    json loud = manyVoices(kMaxClipVoices);
    for (auto& voice : loud["voices"]) voice["wave"] = "square";
    EXPECT_NEAR(peakOf(synthesizeClip(loud, kRate)), kClipPeak, 1e-4);
    loud["gain"] = 0.5;
    EXPECT_NEAR(peakOf(synthesizeClip(loud, kRate)), kClipPeak * 0.5, 1e-4);
    loud["gain"] = 0;
    EXPECT_EQ(peakOf(synthesizeClip(loud, kRate)), 0.0f);
}

TEST(ClipSynth, VoicesStartOnTimeAndFadeInAndOut) {
    const json recipe =
        withVoice({{"wave", "square"}, {"freq", 300}, {"start", 0.25}, {"duration", 0.25},
                   {"attack", 0}, {"release", 0}});
    const auto samples = synthesizeClip(recipe, kRate);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(0.5 * kRate));
    // 0.25 * 22050 is 5512.5, cut to 5512, so samples 0 to 5511 must be exactly silent.
    const auto onset = static_cast<std::size_t>(0.25 * kRate);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + onset, [](float s) { return s == 0.0f; }));
    // Even with no fades asked for, the first and last samples ease in and out instead of clicking.
    EXPECT_LT(std::abs(samples[onset + 1]), 0.05f);
    EXPECT_LT(std::abs(samples.back()), 0.05f);
    EXPECT_GT(peakOf(samples), 0.4f);
}

TEST(ClipSynth, DecayToSilenceEndsQuiet) {
    const json recipe = withVoice({{"wave", "sine"}, {"freq", 600}, {"duration", 1.0}, {"decay", 0.3}, {"sustain", 0}});
    const auto samples = synthesizeClip(recipe, kRate);
    // The decay is over by 0.3 s, so from 0.5 s on, sample 11025, the tail must be exactly zero,
    // not merely faint.
    const std::vector<float> tail(samples.begin() + static_cast<std::ptrdiff_t>(0.5 * kRate), samples.end());
    EXPECT_EQ(peakOf(tail), 0.0f);
}

TEST(ClipSynth, GlideAndFilterSweepMoveTheSound) {
    const auto glide =
        synthesizeClip(withVoice({{"wave", "sine"}, {"freq", 300}, {"freq_to", 1200}, {"duration", 1.0}}), kRate);
    EXPECT_LT(dominantHzAt(glide, 0.0), 400.0);
    EXPECT_GT(dominantHzAt(glide, 0.9), 1000.0);

    const auto sweep = synthesizeClip(
        withVoice({{"wave", "noise"}, {"lowpass", 6000}, {"lowpass_to", 200}, {"duration", 1.0}}), kRate);
    // Noise has no pitch to follow, so the closing filter is measured as falling brightness
    // between the first window and one starting at 0.9 s.
    EXPECT_GT(centroidHz(spectrumAt(sweep, 0)), 2.0 * centroidHz(spectrumAt(sweep, kRate * 9 / 10)));
}

}  // namespace
}  // namespace engine
