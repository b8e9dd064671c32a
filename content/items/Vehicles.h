#pragma once

#include <span>

#include "engine/scene/Template.h"

namespace game {

// What the inventory offers that drives or shoots from the device panel: the bus "bus1", the
// motor sled "motorneSanke", the gun tank "tenk3" and the machine-gun tank "tenk2".
std::span<const engine::Template* const> vehicleTemplates();

// The gun tank's shell "granata": a bullet with a heavier look.
const engine::Template& tankShellTemplate();

}  // namespace game
