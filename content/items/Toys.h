#pragma once

#include <span>
#include <vector>

#include "engine/scene/Template.h"

namespace game {

// The toys and props of the inventory: the balloon "balon", the cash machine "atm1", the safe
// "sef1", the gift bag "kesa", the bottle "flasa" and the nunchucks "nuncake".
std::span<const engine::Template* const> toyTemplates();

// The bottle's three shard shapes, for the hub's bottlePart.
std::vector<const engine::Template*> bottleShardTemplates();

}  // namespace game
