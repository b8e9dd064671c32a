#pragma once

#include "engine/scene/Template.h"

namespace game {

// The three figure templates, "Stick", "Stick2" and "Stick3", and the zombie models.
const engine::Template& figureTemplate(int look);  // look 1, 2 or 3
// A zombie model figure (form 1, 2 or 3): a figure whose parts wear the zombie looks, built
// inactive so that it never takes part in play.
const engine::Template& zombieModelTemplate(int form);

}  // namespace game
