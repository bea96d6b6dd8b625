#pragma once
// Plays clips for its object. playOnce overlaps with whatever already
// sounds, so quick taps never cut each other off; play and stop drive the
// player's own clip, which playOnStart plays as soon as the object starts
// (for things that announce themselves: an explosion's bang).
#include "platform/AudioOutput.h"
#include "platform/Component.h"

namespace engine {

class SoundPlayer final : public Component {
public:
    static constexpr std::string_view kTypeName = "SoundPlayer";

    ClipRef clip;
    bool playOnStart = false;

    void bind(Binder& b) override {
        b.field("clip", clip);
        b.field("playOnStart", playOnStart);
    }
    void onStart() override;

    void playOnce(const ClipRef& oneShot);
    void play();
    void stop();

private:
    VoiceId voice_ = 0;
};

}  // namespace engine
