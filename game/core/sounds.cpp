/*
 * Gives a source a clip and starts it, doing nothing for a null source; the random variant needs
 * at least two clips and ignores the rest.
 */
#include "game/core/sounds.h"

#include "engine/core/Random.h"

namespace game {

void playRandomOf(engine::SoundSource* source, const std::vector<engine::SoundClip>& clips) {
    if (!source || clips.size() < 2) return;
    source->clip = clips[static_cast<size_t>(engine::random().range(0, 1))];
    source->play();
}

void playUnlessPlaying(engine::SoundSource* source, const engine::SoundClip& clip) {
    if (!source || source->isPlaying()) return;
    source->clip = clip;
    source->play();
}

}  // namespace game
