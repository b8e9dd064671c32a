#pragma once

#include "engine/scene/SceneObject.h"

namespace game {

class display;

// What every grab hands on before the rope steps: a remotely worked device fills its slot on
// the hub and shows its action button; the cash machine and the safe count a touch. Any other
// object is left alone. A grab of an item's part hands on the item (see stickPress).
void registerDevice(display& hub, engine::SceneObject& object);

}  // namespace game
