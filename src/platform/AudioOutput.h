#pragma once
// Where sound players send their clips. The headless backend only records;
// the window backend mixes real sound. Several voices may play at once, so
// quick taps overlap instead of cutting each other off.
#include <cstdint>

namespace engine {

struct Clip;

using VoiceId = std::uint64_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip from its beginning on a new voice.
    virtual VoiceId start(const Clip& clip) = 0;
    // Stops a voice early; a voice that has ended already is ignored.
    virtual void stop(VoiceId voice) = 0;
};

class SilentAudio final : public AudioOutput {
public:
    VoiceId start(const Clip&) override { return ++last_; }
    void stop(VoiceId) override {}

private:
    VoiceId last_ = 0;
};

}  // namespace engine
