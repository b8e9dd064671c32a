#pragma once

#include "engine/scene/SceneObject.h"
#include "game/core/display.h"

namespace game {

class Ventilator;

// The fan's blades on its first child, or none.
Ventilator* fanBlades(const engine::SceneObject* fan);

// A switch's button shows its device lit when on, dim when off (the device table's two icons).
void showSwitchLook(const display& hub, ObjectRef display::*button, bool on);

}  // namespace game
