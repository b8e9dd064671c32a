#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks a firecracker; the panel's firecracker buttons set it off.
class Petarda : public engine::Component {};

}  // namespace game
