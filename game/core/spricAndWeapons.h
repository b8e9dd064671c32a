#pragma once

#include "engine/Component.h"

namespace game {

// Marks the syringes among the hand items; it has no behaviour and nothing looks it up.
class spricAndWeapons : public engine::Component {};

}  // namespace game
