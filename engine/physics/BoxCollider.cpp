/*
 * Turns a width and height into four outline corners around the offset, and rebuilds the fixtures
 * whenever the size changes.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    rebuild();
}

ColliderShape BoxCollider::describe() const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    ColliderShape shape;
    shape.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y},
                    o + Vec2{-h.x, h.y}};
    return shape;
}

}  // namespace engine
