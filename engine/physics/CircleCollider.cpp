/*
 * Describes a circle by its offset and unscaled radius; a new radius makes the base class rebuild
 * the fixture.
 */
#include "engine/physics/CircleCollider.h"

namespace engine {

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

ColliderShape CircleCollider::describe() const {
    ColliderShape shape;
    shape.circle = true;
    shape.center = offset();
    shape.radius = radius_;
    return shape;
}

}  // namespace engine
