#pragma once

#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

// Clips at least this long (the speaker's tunes) are rendered when they first play: each costs
// about a megabyte, and most sessions never play them. Rendering one takes 11 to 18 ms.
constexpr float kRenderWhenPlayedSeconds = 5.0f;

// The game's clips by name. A shorter recipe is rendered when it is added (at start-up), so
// nothing short is synthesised while the game runs. Noise in a clip depends on its name only.
void addSound(std::string_view name, const SoundRecipe& recipe);
// The clip with that name, or none. A long clip has no samples until it first plays.
SoundClip sound(std::string_view name);
// Renders a long clip's samples if they are still to come; sound sources call it as they play.
void renderIfDeferred(const SoundClip& clip);

}  // namespace engine
