#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"

namespace game {

// Sets a random one of the first two clips on the source and plays it.
void playRandomOf(engine::SoundSource* source, const std::vector<engine::SoundClip>& clips);

// Plays the clip on the source unless the source is still playing.
void playUnlessPlaying(engine::SoundSource* source, const engine::SoundClip& clip);

}  // namespace game
