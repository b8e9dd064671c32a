#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Where an object is drawn this frame.
struct DrawnTransform {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
};

// The object's world transform, except that a body or particle the last physics step moved is
// placed `fraction` of the way between its last two states, and whatever hangs under the body
// follows it. Game code keeps reading the physics state; this is for drawing only.
DrawnTransform drawnTransform(const SceneObject& object, float fraction);

}  // namespace engine
