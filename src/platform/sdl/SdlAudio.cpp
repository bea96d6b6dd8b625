#include "platform/sdl/SdlAudio.h"

#include "platform/Clip.h"
#include "platform/ClipSynth.h"
#include "platform/sdl/DiskCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace engine {
namespace {

// Where the limiter starts bending: one clip at full volume stays below it.
constexpr float kLimiterKnee = 0.5f;
// What the limiter bends towards, a little under full scale so no pile-up ever touches it.
constexpr float kLimiterCeiling = 0.98f;
// Long enough to hide the click of a cut or a volume jump, short enough not to be heard as a fade.
constexpr double kFadeSeconds = 0.01;

constexpr int kWantedRate = 48000;
constexpr int kWantedChannels = 2;
// About 20 ms at 48 kHz: a tap is heard at once, yet the callback has room to breathe.
constexpr Uint16 kWantedFrames = 1024;

}  // namespace

float softLimit(float sample) {
    const float size = std::abs(sample);
    if (size <= kLimiterKnee) return sample;
    const float headroom = kLimiterCeiling - kLimiterKnee;
    const float bent = kLimiterKnee + headroom * std::tanh((size - kLimiterKnee) / headroom);
    return std::copysign(bent, sample);
}

// ---- VoiceMixer ----

VoiceMixer::VoiceMixer(int sampleRate, float gain)
    : fadeFrames_(std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate * kFadeSeconds))),
      gain_(gain),
      targetGain_(gain),
      gainStep_(1.0f / static_cast<float>(fadeFrames_)) {}

void VoiceMixer::play(VoiceId id, const std::vector<float>& samples) {
    if (samples.empty()) return;
    freeSlot() = Voice{id, samples.data(), samples.size(), 0, 0, false};
}

VoiceMixer::Voice& VoiceMixer::freeSlot() {
    const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    if (free != voices_.end()) return *free;
    // Every slot sounds: the newest tap matters more than the oldest sound,
    // which is cut (a rare click beats a missing tap).
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.id < b.id; });
}

void VoiceMixer::stop(VoiceId id) {
    for (auto& voice : voices_) {
        if (id != 0 && voice.id == id && !voice.stopping) {
            voice.stopping = true;
            voice.fadeLeft = fadeFrames_;
        }
    }
}

void VoiceMixer::setGain(float gain) { targetGain_ = std::clamp(gain, 0.0f, 1.0f); }

bool VoiceMixer::isPlaying(VoiceId id) const {
    return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

float VoiceMixer::nextSample(Voice& voice) const {
    float sample = voice.samples[voice.position++];
    if (voice.stopping) {
        sample *= static_cast<float>(voice.fadeLeft) / static_cast<float>(fadeFrames_);
        --voice.fadeLeft;
    }
    if (voice.position >= voice.length || (voice.stopping && voice.fadeLeft == 0)) voice = Voice{};
    return sample;
}

float VoiceMixer::nextGain() {
    if (gain_ < targetGain_) gain_ = std::min(gain_ + gainStep_, targetGain_);
    if (gain_ > targetGain_) gain_ = std::max(gain_ - gainStep_, targetGain_);
    return gain_;
}

void VoiceMixer::mix(std::span<float> out, int channels) {
    if (channels <= 0) return;
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t frameStart = 0; frameStart + width <= out.size(); frameStart += width) {
        float sum = 0.0f;
        for (auto& voice : voices_)
            if (voice.id != 0) sum += nextSample(voice);
        const float sample = softLimit(sum * nextGain());
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(frameStart), width, sample);
    }
    // A buffer that ends mid-frame (never from SDL) gets silence rather than stale data.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(out.size() - out.size() % width), out.end(), 0.0f);
}

// ---- SdlAudio ----

SdlAudio::SdlAudio(LogSink log) : log_(std::move(log)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        say(std::string("audio: no sound (") + SDL_GetError() + "); playing silently");
        return;
    }
    audioInitialised_ = true;
    if (!openDevice()) say(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_F32SYS;  // SDL converts if the hardware wants integers
    wanted.channels = kWantedChannels;
    wanted.samples = kWantedFrames;
    wanted.callback = &SdlAudio::fillStream;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) return false;
    if (got.freq < kMinClipSampleRate || got.freq > kMaxClipSampleRate || got.channels == 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_SetError("unusable format: %d Hz, %d channels", got.freq, static_cast<int>(got.channels));
        return false;
    }
    sampleRate_ = got.freq;
    channels_ = got.channels;
    mixer_.emplace(sampleRate_, mixGain());
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void SdlAudio::fillStream(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    if (audio.mixer_) {
        audio.mixer_->mix(out, audio.channels_);
    } else {
        std::fill(out.begin(), out.end(), 0.0f);
    }
}

VoiceId SdlAudio::start(const Clip& clip) {
    const VoiceId voice = ++lastVoice_;
    if (!mixer_) return voice;
    // Synthesized outside the lock: the callback only reads samples of voices already playing.
    const auto& samples = samplesFor(clip);
    SDL_LockAudioDevice(device_);
    mixer_->play(voice, samples);
    SDL_UnlockAudioDevice(device_);
    return voice;
}

void SdlAudio::stop(VoiceId voice) {
    if (!mixer_) return;
    SDL_LockAudioDevice(device_);
    mixer_->stop(voice);
    SDL_UnlockAudioDevice(device_);
}

const std::vector<float>& SdlAudio::samplesFor(const Clip& clip) {
    const auto cached = clips_.find(clip.name);
    if (cached != clips_.end()) return cached->second;
    // A bad recipe is kept as silence so it is reported once, not on every tap.
    if (const auto problem = validateClipRecipe(clip.recipe))
        say("audio: clip '" + clip.name + "' cannot be played: " + *problem);
    return clips_.emplace(clip.name, synthesize(clip)).first->second;
}

std::vector<float> SdlAudio::synthesize(const Clip& clip) const {
    if (!disk_) return synthesizeClip(clip.recipe, sampleRate_);
    // Bumped whenever a recipe comes to sound different.
    constexpr std::uint64_t kSynthesisVersion = 1;
    const std::uint64_t key =
        Fingerprint().add(std::string_view("clip")).add(kSynthesisVersion).add(std::uint64_t(sampleRate_)).add(clip.recipe).value();
    if (const auto kept = disk_->read(key); kept && kept->size() % sizeof(float) == 0) {
        std::vector<float> samples(kept->size() / sizeof(float));
        std::memcpy(samples.data(), kept->data(), kept->size());
        // Whatever the file holds, nothing but plain numbers reaches the mix.
        if (std::all_of(samples.begin(), samples.end(), [](float x) { return std::isfinite(x); })) return samples;
    }
    std::vector<float> samples = synthesizeClip(clip.recipe, sampleRate_);
    disk_->write(key, std::as_bytes(std::span<const float>(samples)));
    return samples;
}

void SdlAudio::setVolume(int volume) {
    volume_ = std::clamp(volume, 0, 100);
    applyGain();
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    applyGain();
}

// Loudness is heard roughly as the square of the gain, so the slider feels even.
float SdlAudio::mixGain() const {
    if (muted_) return 0.0f;
    const float share = static_cast<float>(volume_) / 100.0f;
    return share * share;
}

void SdlAudio::applyGain() {
    if (!mixer_) return;
    SDL_LockAudioDevice(device_);
    mixer_->setGain(mixGain());
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::say(const std::string& line) const {
    if (log_) log_(line);
}

void SdlAudio::setPaused(bool paused) {
    paused_ = paused;
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
