/*
 * Turns a JSON recipe into one channel of float samples in two stages. planClip() reads and checks
 * the whole recipe into plain structs, and hands back the first problem as text. render() then
 * adds the notes into one buffer of doubles, applies the tremolo and scales the result to a set
 * peak. Rendering does no checks of its own and relies on the ranges enforced while reading, such
 * as pitches above zero for glide(). validateClipRecipe() runs the first stage alone, while
 * synthesizeClip() runs both and returns no samples on failure.
 */
#include "platform/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <numbers>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Shorter fades than these click, which small ears notice first.
constexpr double kMinAttackSeconds = 0.003;
constexpr double kMinReleaseSeconds = 0.005;
// Pitches and filters are kept under this share of the sample rate so they
// never fold back into odd whistles.
constexpr double kHighestShareOfRate = 0.45;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Recipe spellings, matched exactly. A new waveform needs an entry here, a case in
// Oscillator::sample() and a mention in the message of readWave().
constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaveNames{{
    {"sine", Wave::Sine},
    {"square", Wave::Square},
    {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},
    {"noise", Wave::Noise},
}};

// A slow periodic wobble: of pitch (depth in semitones) or of loudness (depth 0..1).
struct Wobble {
    // In hertz. 0 means no wobble; a recipe cannot ask for it, because kWobbleRate excludes 0.
    double rate = 0.0;
    double depth = 0.0;
};

// Times are in seconds, with start counted from the start of the clip; pitches and filter cutoffs
// are in hertz. The envelope values set here are also the fallbacks that readEnvelope() uses for
// absent keys.
struct NotePlan {
    Wave wave = Wave::Sine;
    double start = 0.0;
    double duration = 0.0;
    double freq = 0.0;
    double freqTo = 0.0;
    Wobble vibrato;
    double gain = 1.0;
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
    double lowpass = 0.0;  // 0: no filter
    double lowpassTo = 0.0;
};

struct ClipPlan {
    std::vector<NotePlan> notes;
    double gain = 1.0;
    Wobble tremolo;
    // Worked out from the notes' ends, not read from the recipe.
    double seconds = 0.0;
};

// Thrown only inside this file and always caught before leaving it.
struct BadRecipe {
    std::string message;
};

// Never returns, so the readers can use a value straight after its check. Messages lead with the
// path of the key, as in "voices[2].freq: is missing".
[[noreturn]] void reject(const std::string& where, const std::string& problem) {
    throw BadRecipe{where + ": " + problem};
}

// Formatted as JSON, so a message shows a number the way a recipe writes it: 0.1 rather than
// 0.100000.
std::string describe(double value) { return json(value).dump(); }

// Both ends are allowed unless minExcluded is set, which shuts out the lower one only.
struct Range {
    double min;
    double max;
    bool minExcluded = false;

    bool contains(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    std::string text() const {
        return (minExcluded ? "more than " : "from ") + describe(min) + (minExcluded ? " and at most " : " to ") +
               describe(max);
    }
};

constexpr Range kSeconds{0.0, kMaxClipSeconds};
constexpr Range kLength{0.0, kMaxClipSeconds, true};
// Serves filter cutoffs as well as pitches. The lower end must stay above zero, because glide()
// divides by its starting value.
constexpr Range kPitch{20.0, 20000.0};
constexpr Range kLevel{0.0, 1.0};
constexpr Range kWobbleRate{0.0, 30.0, true};
constexpr Range kVibratoDepth{0.0, 12.0, true};

std::string keyPath(const std::string& where, std::string_view key) {
    // Keys of the recipe itself have no parent path, so they are reported as "gain" and not
    // ".gain".
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

void requireObject(const json& value, const std::string& where) {
    if (!value.is_object()) reject(where, "must be a JSON object");
}

// Unknown keys are almost always typos ("frq"), which would otherwise be
// silently ignored and leave a clip sounding wrong.
void rejectUnknownKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            reject(where.empty() ? std::string("recipe") : where, "unknown key '" + item.key() + "'");
    }
}

double readNumber(const json& object, std::string_view key, const std::string& where, Range range) {
    const std::string path = keyPath(where, key);
    const auto found = object.find(std::string(key));
    if (found == object.end()) reject(path, "is missing");
    // Integers and fractions both pass; strings, booleans and null do not.
    if (!found->is_number()) reject(path, "must be a number");
    const double value = found->get<double>();
    if (!std::isfinite(value) || !range.contains(value))
        reject(path, describe(value) + " is out of range (" + range.text() + ")");
    return value;
}

double readNumberOr(const json& object, std::string_view key, const std::string& where, Range range, double fallback) {
    // The fallback is for an absent key only: a key that is present but null or out of range is
    // still rejected. The fallback itself is not checked against the range.
    return object.contains(std::string(key)) ? readNumber(object, key, where, range) : fallback;
}

Wobble readWobble(const json& object, std::string_view key, const std::string& where, Range depthRange) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) return {};
    const std::string path = keyPath(where, key);
    requireObject(*found, path);
    rejectUnknownKeys(*found, path, {"rate", "depth"});
    // Once the object is there, both keys are required; only leaving it out altogether means no
    // wobble.
    return {readNumber(*found, "rate", path, kWobbleRate), readNumber(*found, "depth", path, depthRange)};
}

Wave readWave(const json& voice, const std::string& where) {
    const std::string path = keyPath(where, "wave");
    const auto found = voice.find("wave");
    if (found == voice.end()) reject(path, "is missing");
    if (!found->is_string()) reject(path, "must be a string");
    const auto& name = found->get_ref<const std::string&>();
    for (const auto& [waveName, wave] : kWaveNames)
        if (name == waveName) return wave;
    reject(path, "unknown waveform '" + name + "' (use sine, square, triangle, saw or noise)");
}

void readPitch(const json& voice, const std::string& where, NotePlan& note) {
    // Needs note.wave to be set already. Pitch keys on a noise voice are refused rather than
    // ignored, and its freq stays 0, which renderNote() has to allow for.
    if (note.wave == Wave::Noise) {
        for (const char* key : {"freq", "freq_to", "vibrato"})
            if (voice.contains(key)) reject(keyPath(where, key), "noise has no pitch; shape it with lowpass instead");
        return;
    }
    note.freq = readNumber(voice, "freq", where, kPitch);
    // Without freq_to the glide ends where it starts, so the pitch holds steady.
    note.freqTo = readNumberOr(voice, "freq_to", where, kPitch, note.freq);
    note.vibrato = readWobble(voice, "vibrato", where, kVibratoDepth);
}

void readFilter(const json& voice, const std::string& where, NotePlan& note) {
    // Without this key the cutoff stays 0, which renderNote() takes as no filter.
    if (!voice.contains("lowpass")) {
        if (voice.contains("lowpass_to")) reject(keyPath(where, "lowpass_to"), "needs lowpass to sweep from");
        return;
    }
    note.lowpass = readNumber(voice, "lowpass", where, kPitch);
    note.lowpassTo = readNumberOr(voice, "lowpass_to", where, kPitch, note.lowpass);
}

void readEnvelope(const json& voice, const std::string& where, NotePlan& note) {
    note.attack = readNumberOr(voice, "attack", where, kSeconds, note.attack);
    note.decay = readNumberOr(voice, "decay", where, kSeconds, note.decay);
    note.sustain = readNumberOr(voice, "sustain", where, kLevel, note.sustain);
    note.release = readNumberOr(voice, "release", where, kSeconds, note.release);
}

NotePlan readNote(const json& voice, const std::string& where) {
    requireObject(voice, where);
    rejectUnknownKeys(voice, where,
                      {"wave", "start", "duration", "freq", "freq_to", "vibrato", "gain", "attack", "decay", "sustain",
                       "release", "lowpass", "lowpass_to"});
    NotePlan note;
    // Must come before readPitch(), which decides by the waveform.
    note.wave = readWave(voice, where);
    note.start = readNumberOr(voice, "start", where, kSeconds, 0.0);
    note.duration = readNumber(voice, "duration", where, kLength);
    note.gain = readNumberOr(voice, "gain", where, kLevel, 1.0);
    readPitch(voice, where, note);
    readFilter(voice, where, note);
    readEnvelope(voice, where, note);
    return note;
}

std::vector<NotePlan> readNotes(const json& recipe) {
    const auto found = recipe.find("voices");
    if (found == recipe.end()) reject("voices", "is missing");
    if (!found->is_array()) reject("voices", "must be an array of voices");
    if (found->empty()) reject("voices", "needs at least one voice");
    // Checked before the voices are read, so an oversized list is refused without planning its
    // notes.
    if (found->size() > kMaxClipVoices)
        reject("voices", std::to_string(found->size()) + " voices is too many (at most " +
                             std::to_string(kMaxClipVoices) + ")");
    std::vector<NotePlan> notes;
    notes.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i)
        notes.push_back(readNote((*found)[i], "voices[" + std::to_string(i) + "]"));
    return notes;
}

double clipSeconds(const std::vector<NotePlan>& notes) {
    double end = 0.0;
    // Voices may overlap, so the latest end counts and not the sum: 0 to 0.5 s and 0.3 to 0.7 s
    // make a clip of 0.7 s.
    for (const auto& note : notes) end = std::max(end, note.start + note.duration);
    return end;
}

ClipPlan readPlan(const json& recipe) {
    if (!recipe.is_object()) reject("recipe", "must be a JSON object");
    rejectUnknownKeys(recipe, "", {"voices", "gain", "tremolo"});
    ClipPlan plan;
    plan.notes = readNotes(recipe);
    plan.gain = readNumberOr(recipe, "gain", "", kLevel, 1.0);
    plan.tremolo = readWobble(recipe, "tremolo", "", kLevel);
    plan.seconds = clipSeconds(plan.notes);
    // A start and a duration can each be within the limit and still add up to more than it.
    if (plan.seconds > kMaxClipSeconds)
        reject("voices", "the clip lasts " + describe(plan.seconds) + " s; the longest allowed is " +
                             describe(kMaxClipSeconds) + " s");
    return plan;
}

// Either a plan or the reason there is none; nothing thrown gets out.
std::pair<std::optional<ClipPlan>, std::string> planClip(const json& recipe) {
    try {
        return {readPlan(recipe), {}};
    } catch (const BadRecipe& bad) {
        return {std::nullopt, bad.message};
    } catch (const std::exception& e) {
        return {std::nullopt, std::string("recipe could not be read: ") + e.what()};
    }
}

// Small, fixed-seed generator so noisy clips sound the same on every run and
// every platform (library distributions differ between implementations).
class NoiseSource {
public:
    // Shifts and exclusive-ors turn a zero state into zero again, so a zero seed would give a
    // constant instead of noise.
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, which this maps to just above -1 up to 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Rounds off the step in a square or saw so high notes don't buzz with aliases.
double polyBlep(double phase, double step) {
    // The correction rises from -1 to 0 in the step after the wrap, and from 0 to 1 in the step
    // before it. Subtracted from a saw, it brings both sides of the jump to 0. The two spans
    // cannot overlap, since pitchAt() keeps a step at or below 0.45 cycles.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), noise_(seed) {}

    // One sample, then advances by `step` cycles (frequency / sample rate).
    double next(double step) {
        const double value = sample(step);
        phase_ += step;
        // Keeps the phase from 0 up to 1, as sample() and polyBlep() expect, however long the note
        // is.
        phase_ -= std::floor(phase_);
        return value;
    }

private:
    double sample(double step) {
        switch (wave_) {
            case Wave::Sine: return std::sin(kTwoPi * phase_);
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back.
            case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase_ - 0.5);
            case Wave::Saw: return 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
            case Wave::Square: {
                // The phase moved by half a cycle, so its wrap falls on the square's downward
                // edge. That edge is corrected with the opposite sign to the upward one at phase
                // 0.
                const double half = phase_ + 0.5 - std::floor(phase_ + 0.5);
                return (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, step) - polyBlep(half, step);
            }
            case Wave::Noise: return noise_.next();
        }
        return 0.0;
    }

    Wave wave_;
    double phase_ = 0.0;
    NoiseSource noise_;
};

// Two one-pole stages: gentle enough to keep a hiss soft, cheap enough for every sample.
class LowPass {
public:
    double next(double input, double cutoff, int sampleRate) {
        // Stays between 0 and 1 for any positive cutoff, so a stage never overshoots its input. A
        // cutoff of 1000 Hz at 48000 samples per second gives about 0.123. It is worked out per
        // sample because the cutoff may be gliding.
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
        first_ += a * (input - first_);
        second_ += a * (first_ - second_);
        return second_;
    }

private:
    // The stages carry over from sample to sample, so each note needs a filter of its own.
    double first_ = 0.0;
    double second_ = 0.0;
};

// Pitch and filter glides move evenly in musical steps, not in hertz.
double glide(double from, double to, double progress) { return from * std::pow(to / from, progress); }

struct Envelope {
    double attack;
    double decay;
    double sustain;
    double release;
    double duration;

    static Envelope of(const NotePlan& note) {
        double attack = std::max(note.attack, kMinAttackSeconds);
        double release = std::max(note.release, kMinReleaseSeconds);
        // A note too short for its fades gets both shrunk in proportion.
        const double fades = attack + release;
        if (fades > note.duration) {
            // With a duration of 0.03, an attack of 0.02 and a release of 0.04, the fades add up
            // to 0.06; both are halved, to 0.01 and 0.02, and just fill the note. Decay is not
            // counted, so it can run into the release.
            attack *= note.duration / fades;
            release *= note.duration / fades;
        }
        return {attack, note.decay, note.sustain, release, note.duration};
    }

    // Expects t in seconds from the start of the note. An attack or decay of zero length skips its
    // branch, so neither is ever divided by when it is zero.
    double at(double t) const {
        double level = sustain;
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            const double left = 1.0 - (t - attack) / decay;
            // Falls fast and then levels off: halfway to a sustain of 0.5 the level is 0.5 + 0.5 *
            // 0.25 = 0.625.
            level = sustain + (1.0 - sustain) * left * left;
        }
        const double untilEnd = duration - t;
        // Multiplies whatever level has been reached, so a release that begins during the attack
        // or decay causes no jump.
        if (untilEnd < release) level *= std::max(untilEnd, 0.0) / release;
        return level;
    }
};

double pitchAt(const NotePlan& note, double t, double progress, double highest) {
    // Equal ratios in equal times: from 200 to 800 Hz, the halfway pitch is 400 and not 500.
    double freq = glide(note.freq, note.freqTo, progress);
    if (note.vibrato.rate > 0.0)
        freq *= std::exp2(note.vibrato.depth / 12.0 * std::sin(kTwoPi * note.vibrato.rate * t));
    // Capped last, because vibrato can lift a pitch above the limit; a depth of 12 swings it a
    // whole octave either way.
    return std::min(freq, highest);
}

void renderNote(const NotePlan& note, int sampleRate, std::uint32_t seed, std::vector<double>& mix) {
    // Both ends are rounded from clip time so back-to-back notes meet without a gap.
    const auto first = static_cast<std::size_t>(std::lround(note.start * sampleRate));
    const auto end = static_cast<std::size_t>(std::lround((note.start + note.duration) * sampleRate));
    // At least one sample, so progress below never divides by zero.
    const std::size_t length = std::max(end, first + 1) - first;
    const double highest = kHighestShareOfRate * sampleRate;
    const Envelope envelope = Envelope::of(note);
    Oscillator oscillator(note.wave, seed);
    LowPass filter;
    // Rounding and the one-sample minimum could carry a note past the end of the buffer, hence the
    // second test.
    for (std::size_t i = 0; i < length && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double progress = static_cast<double>(i) / static_cast<double>(length);
        // Noise has a freq of 0, and a glide from 0 to 0 would divide zero by zero.
        const double step = note.wave == Wave::Noise ? 0.0 : pitchAt(note, t, progress, highest) / sampleRate;
        double value = oscillator.next(step);
        if (note.lowpass > 0.0)
            value = filter.next(value, std::min(glide(note.lowpass, note.lowpassTo, progress), highest), sampleRate);
        // Adds to what earlier voices left. The sum may go beyond 1, which normalised() evens out
        // afterwards.
        mix[first + i] += note.gain * envelope.at(t) * value;
    }
}

void applyTremolo(const Wobble& tremolo, int sampleRate, std::vector<double>& mix) {
    // The factor below moves between 1 and 1 - depth, so a depth of 0.4 dips to 0.6 once per
    // cycle.
    if (tremolo.rate <= 0.0 || tremolo.depth <= 0.0) return;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Starts at full loudness and dips, so the clip's onset keeps its punch.
        mix[i] *= 1.0 - tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * tremolo.rate * t));
    }
}

std::vector<float> normalised(const std::vector<double>& mix, double clipGain) {
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    // The loudest sample lands on kClipPeak times the clip's gain, so note gains only balance
    // voices against each other: a lone note at 0.2 comes out as loud as at 1. A silent mix gets
    // scale 0 instead of a division by zero.
    const double scale = peak > 0.0 ? kClipPeak * clipGain / peak : 0.0;
    std::vector<float> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double v) { return static_cast<float>(v * scale); });
    return samples;
}

std::vector<float> render(const ClipPlan& plan, int sampleRate) {
    // Rounded up, so a last fraction of a sample still has room.
    std::vector<double> mix(static_cast<std::size_t>(std::ceil(plan.seconds * sampleRate)), 0.0);
    // Each voice gets its own seed by position; with a shared one, two noise voices would play the
    // same noise.
    for (std::size_t i = 0; i < plan.notes.size(); ++i)
        renderNote(plan.notes[i], sampleRate, static_cast<std::uint32_t>(0x2545F491u + 977u * i), mix);
    // Before normalising, so the peak is measured on the sound as it will be heard.
    applyTremolo(plan.tremolo, sampleRate, mix);
    return normalised(mix, plan.gain);
}

}  // namespace

std::optional<std::string> validateClipRecipe(const nlohmann::json& recipe) {
    // Reads the recipe exactly as synthesizeClip() does, so both accept the same recipes. Only the
    // first problem found is reported.
    auto [plan, problem] = planClip(recipe);
    if (plan) return std::nullopt;
    return problem;
}

std::vector<float> synthesizeClip(const nlohmann::json& recipe, int sampleRate) {
    // An empty result stands for a bad rate, a bad recipe or a failed render alike;
    // validateClipRecipe() can tell what is wrong with a recipe.
    if (sampleRate < kMinClipSampleRate || sampleRate > kMaxClipSampleRate) return {};
    try {
        const auto plan = planClip(recipe).first;
        return plan ? render(*plan, sampleRate) : std::vector<float>{};
    } catch (const std::exception&) {
        return {};  // out of memory: a silent clip is better than a crash
    }
}

}  // namespace engine
