#pragma once

#include "engine/scene/SceneObject.h"

namespace game {

// Shows a hidden look. False when there is no such look or it shows already.
bool showLook(engine::SceneObject* look);

// An item that has done its work: the hand lets go of what it holds and the item is destroyed.
void useUp(engine::SceneObject& item);

}  // namespace game
