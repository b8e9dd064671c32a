#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace game {

// What every grabbable item carries: a body, a box collider, its picture and the grab.
void buildGrabbableItem(engine::SceneObject& root, const char* sprite, engine::Vec2 size,
                        float mass);

// The same for a round item; the body is returned for the items that float or slow down.
engine::RigidBody& buildGrabbableBall(engine::SceneObject& root, const char* sprite, float radius,
                                      float mass, engine::Vec2 offset = {});

}  // namespace game
