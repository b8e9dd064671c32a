/*
 * Stores the outline without the offset, which is added to copies on each describe, so rebuilding
 * never shifts it twice.
 */
#include "engine/physics/PolygonCollider.h"

namespace engine {

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

ColliderShape PolygonCollider::describe() const {
    ColliderShape shape;
    shape.points.reserve(points_.size());
    for (Vec2 p : points_) shape.points.push_back(p + offset());
    return shape;
}

}  // namespace engine
