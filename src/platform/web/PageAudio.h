#pragma once
// The game's clips through the page's Web Audio: each clip is made once from
// its recipe and handed to the page, which plays it on a voice of its own.
// Browsers allow sound only after the first tap; clips started before it
// are skipped, as a muted desktop would.
#include "platform/AudioOutput.h"

#include <set>
#include <string>


namespace engine {

class PageAudio final : public AudioOutput {
public:
    static constexpr int kSampleRate = 44100;

    VoiceId start(const Clip& clip) override;
    void stop(VoiceId voice) override;

private:
    std::set<std::string, std::less<>> handedOver_;  // clips the page holds already
    VoiceId last_ = 0;
};

}  // namespace engine
