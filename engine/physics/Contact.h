#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class RigidBody;
class Collider;

enum class TransformChange { Moved, Rescaled, Reparented };

struct ContactPoint {
    Vec2 point;
    float separation = 0;
};

// One side's view of a touching pair, handed to onContactBegin / onContactPersist.
struct Contact {
    Collider* collider = nullptr;       // ours
    Collider* otherCollider = nullptr;  // theirs
    SceneObject* otherObject = nullptr;
    RigidBody* otherBody = nullptr;
    Vec2 normal;  // from the other collider towards ours
    Vec2 relativeVelocity;
    // Both bodies' velocities when the touch was found: for a begin, before the step resolved
    // it, so a fast hit still reads fast.
    Vec2 velocity;
    Vec2 otherVelocity;
    ContactPoint points[2];
    int pointCount = 0;
};

// Two colliders that began to touch, and how fast they closed on each other there.
struct Impact {
    Ref<Collider> a;
    Ref<Collider> b;
    Vec2 point;
    float speed = 0;  // along the contact normal, units a second
};

}  // namespace engine
