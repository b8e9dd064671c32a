#pragma once

#include "engine/scene/Template.h"

namespace game {

// The blood splash "blood": a cluster of droplets that fly without physics bodies.
const engine::Template& bloodTemplate();

}  // namespace game
