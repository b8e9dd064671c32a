#pragma once

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace game {

// What every grabbable item carries: a body, a box collider, its picture and the grab.
void buildGrabbableItem(engine::SceneObject& root, const char* sprite, engine::Vec2 size,
                        float mass);

}  // namespace game
