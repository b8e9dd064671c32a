#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// A rectangle of the world, lower left and upper right corners.
struct WorldBox {
    Vec2 min;
    Vec2 max;
    bool contains(const WorldBox& other) const {
        return other.min.x >= min.x && other.min.y >= min.y && other.max.x <= max.x &&
               other.max.y <= max.y;
    }
};

// Where a newly made object may start without lying inside another body: dropped into what
// stands at its place, the solver would push the two apart for many steps (a pile of figures
// made at one point stays tangled), and a blade or a heavy item would hurt what it overlaps.
class ClearSpot {
  public:
    // Places are tried on a grid this fine, no further than the reach from where the object is.
    static constexpr float kStep = 0.25f;
    static constexpr float kReach = 24.0f;

    // The shift to the nearest place, upwards or sideways of where the object stands, at which
    // none of its colliders overlaps another body it would collide with, nor a trigger: no shift
    // when it is clear already. The object's box stays inside `room`, and inside `view` where
    // any such place is. None when nothing within reach is clear.
    static std::optional<Vec2> find(const SceneObject& root, const WorldBox& view,
                                    const WorldBox& room);
};

}  // namespace engine
