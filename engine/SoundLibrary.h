#pragma once

#include <string_view>

#include "engine/Audio.h"
#include "engine/SoundSynth.h"

namespace engine {

// The game's clips by name. Each recipe is rendered once, when it is added (at start-up), so
// nothing is synthesised while the game runs. Noise in a clip depends on its name only.
void addSound(std::string_view name, const SoundRecipe& recipe);
// The clip with that name, or none.
SoundClip sound(std::string_view name);

}  // namespace engine
