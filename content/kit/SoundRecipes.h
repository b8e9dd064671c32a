#pragma once

#include <span>
#include <string_view>

#include "engine/audio/SoundSynth.h"

namespace game {

struct NamedSound {
    std::string_view name;
    engine::SoundRecipe recipe;
};

// Every clip in the game, rendered once at start-up. Names are unique.
std::span<const NamedSound> soundRecipes();

}  // namespace game
