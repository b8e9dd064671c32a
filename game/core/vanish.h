#pragma once

#include "engine/scene/SceneObject.h"

namespace game {

// Takes what has gone off, burst or broken out of play while its sound plays out: no longer
// seen, met or moved (a body left without its colliders would fall through the floor), and gone
// after `linger` seconds.
void vanish(engine::SceneObject& object, float linger);

}  // namespace game
