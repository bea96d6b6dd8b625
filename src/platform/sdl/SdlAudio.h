#pragma once
// Real sound for the window backend: clips are synthesized on first use,
// kept by name, and mixed in the audio device's callback. Taps come quickly
// from small hands, so any number of voices may overlap; the mix is gently
// limited so a pile of them never distorts.
#include "platform/AudioOutput.h"
#include "platform/DebugLog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class DiskCache;

// Leaves quiet mixes untouched and bends loud ones smoothly towards full
// scale, so overlapping voices never clip.
float softLimit(float sample);

// The voices that sound at the moment, summed into an output buffer. It has
// no idea of devices, so the callback's mixing can be run on a plain buffer;
// it never allocates once made.
class VoiceMixer {
public:
    // More overlapping clips than this is a din; the oldest gives way.
    static constexpr std::size_t kMaxVoices = 32;

    explicit VoiceMixer(int sampleRate, float gain = 1.0f);

    // `samples` must stay alive and unchanged while the voice plays.
    void play(VoiceId id, const std::vector<float>& samples);
    // Fades the voice out over a few milliseconds rather than cutting it with a click.
    void stop(VoiceId id);
    // Loudness for all voices, reached over a few milliseconds.
    void setGain(float gain);
    bool isPlaying(VoiceId id) const;

    // Fills `out` with interleaved frames of `channels` samples each.
    void mix(std::span<float> out, int channels);

private:
    struct Voice {
        VoiceId id = 0;  // 0: the slot is free
        const float* samples = nullptr;
        std::size_t length = 0;
        std::size_t position = 0;
        std::size_t fadeLeft = 0;
        bool stopping = false;
    };

    Voice& freeSlot();
    float nextSample(Voice& voice) const;
    float nextGain();

    std::array<Voice, kMaxVoices> voices_{};
    std::size_t fadeFrames_;
    float gain_;
    float targetGain_;
    float gainStep_;
};

// Clips are cached by name: the game gives each recipe its own name.
class SdlAudio final : public AudioOutput {
public:
    static constexpr int kDefaultVolume = 60;

    // Without a usable sound device it plays nothing and says so once in `log`.
    explicit SdlAudio(LogSink log = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    VoiceId start(const Clip& clip) override;
    void stop(VoiceId voice) override;

    // 0 (silent) to 100 (full); values outside are clamped.
    void setVolume(int volume);
    int volume() const { return volume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // A paused device plays nothing; its voices go on where they were.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    bool hasDevice() const { return device_ != 0; }
    // Clips synthesised are kept there for later runs, and read from it
    // when an earlier run made them; none: each is synthesised.
    void keepClipsIn(DiskCache* disk) { disk_ = disk; }

private:
    bool openDevice();
    const std::vector<float>& samplesFor(const Clip& clip);
    std::vector<float> synthesize(const Clip& clip) const;
    float mixGain() const;
    void applyGain();
    void say(const std::string& line) const;
    static void fillStream(void* self, std::uint8_t* stream, int bytes);

    LogSink log_;
    bool audioInitialised_ = false;
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::optional<VoiceMixer> mixer_;  // made once a device is open
    std::map<std::string, std::vector<float>> clips_;
    DiskCache* disk_ = nullptr;
    VoiceId lastVoice_ = 0;
    int volume_ = kDefaultVolume;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
