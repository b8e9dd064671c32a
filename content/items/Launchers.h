#pragma once

#include <span>

#include "engine/scene/Template.h"

namespace game {

// What the inventory offers that fires from the device panel or blows up on impact: the rocket
// launcher "raketniSistem1", the missile tank "tenk1", the bombs "bomb1", "bomb2" and
// "kasikara1", the mortar "minobacac1" and the fireworks rocket "vatromet".
std::span<const engine::Template* const> launcherTemplates();

// The missile "raketa" that both launchers fire, with its flame and smoke trail.
const engine::Template& missileTemplate();
// The mortar's shell "minobacacRaketa".
const engine::Template& mortarShellTemplate();
// The firework's coloured burst "vatrometBurst", with a sound source for its bang.
const engine::Template& fireworkBurstTemplate();

}  // namespace game
