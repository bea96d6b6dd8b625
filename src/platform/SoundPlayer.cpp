/*
 * Starts and stops sounds through the engine, keeping the voice only of the player's own clip, so
 * stop does not reach sounds begun by playOnce.
 */
#include "platform/SoundPlayer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

void SoundPlayer::onStart() {
    if (playOnStart) play();
}

void SoundPlayer::playOnce(const ClipRef& oneShot) {
    if (!oneShot) throw MissingObject("a sound player on \"" + gameObject().name() + "\" was given no clip");
    engine().playSound(*oneShot.get(), gameObject());
}

void SoundPlayer::play() {
    if (!clip) throw MissingObject("the sound player on \"" + gameObject().name() + "\" has no clip of its own");
    // Without this the old voice's id would be overwritten and could no longer be stopped.
    stop();
    voice_ = engine().playSound(*clip.get(), gameObject());
}

void SoundPlayer::stop() {
    if (voice_) engine().stopSound(voice_);
    voice_ = 0;
}

}  // namespace engine
