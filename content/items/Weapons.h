#pragma once

#include <span>

#include "engine/scene/Template.h"

namespace game {

// The hand weapons: nine firearms "puska1" to "puska9", the melee items, the shocker, the
// drill, the flashlight and the laser pointer, the bow "luk" and the trumpet "truba".
std::span<const engine::Template* const> firearmTemplates();
std::span<const engine::Template* const> meleeTemplates();
const engine::Template& bowTemplate();
const engine::Template& trumpetTemplate();

// What they shoot and spark.
const engine::Template& bulletTemplate();
const engine::Template& arrowTemplate();
const engine::Template& shockEffectTemplate();

}  // namespace game
