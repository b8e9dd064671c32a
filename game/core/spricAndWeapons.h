#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks the syringes among the hand items; it has no behaviour and nothing looks it up.
class spricAndWeapons : public engine::Component {};

}  // namespace game
