#pragma once

#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/core/display.h"

namespace game {

class Ventilator;

// The fan's blades on its first child, or none.
Ventilator* fanBlades(const engine::SceneObject* fan);

// A toggle button's look: element 1 of the pair when its device is on, element 0 when off.
void showSwitchLook(const ObjectRef& button, const std::vector<engine::Sprite>& looks, bool on);

}  // namespace game
