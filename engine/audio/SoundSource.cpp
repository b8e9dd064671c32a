/*
 * Starts clips on the engine's audio back end and judges from the unscaled clock, not the back
 * end, whether the current one still plays. Voice 0 means none.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/scene/Engine.h"

namespace engine {

void SoundSource::play() {
    stop();
    if (!clip || !isActiveAndEnabled()) return;
    // Must come before the play call and seconds(), since a deferred clip has no samples and would
    // count as zero long.
    renderIfDeferred(clip);
    voice_ = Engine::current().audio().play(clip, loop, volume_);
    startedAt_ = Engine::current().time().unscaledTime;
    length_ = clip->seconds();
    looping_ = loop;
}

void SoundSource::stop() {
    if (voice_) Engine::current().audio().stop(voice_);
    voice_ = 0;
    looping_ = false;
    length_ = 0;
}

bool SoundSource::isPlaying() const {
    if (!voice_) return false;
    if (looping_) return true;
    return Engine::current().time().unscaledTime - startedAt_ < length_;
}

void SoundSource::setVolume(float volume) {
    volume_ = volume;
    if (voice_) Engine::current().audio().setVolume(voice_, volume);
}

void SoundSource::playOneShot(const SoundClip& shot, float loudness) {
    if (!shot || !isActiveAndEnabled()) return;
    renderIfDeferred(shot);
    // The voice number is not kept, so stop() and later volume changes don't reach a one-shot.
    Engine::current().audio().play(shot, false, volume_ * loudness);
}

}  // namespace engine
