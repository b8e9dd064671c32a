#pragma once

#include "engine/Template.h"

namespace game {

// The blood splash "blood": a cluster of droplets with bodies and colliders.
const engine::Template& bloodTemplate();

}  // namespace game
