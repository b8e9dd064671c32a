#pragma once

#include "engine/SceneObject.h"

namespace game {

class stick;

// The figure whose part this is, when the part is tagged "telo1", "stick" or "glava"; none
// otherwise.
stick* figureOfPart(const engine::SceneObject& part);

// Shows a hidden look. False when there is no such look or it shows already.
bool showLook(engine::SceneObject* look);

// An item that has done its work: the hand lets go of what it holds and the item is destroyed.
void useUp(engine::SceneObject& item);

}  // namespace game
