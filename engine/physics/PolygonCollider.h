#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Any simple polygon; concave outlines and outlines of more than eight points are split into
// triangles for the physics engine.
class PolygonCollider : public Collider {
  public:
    explicit PolygonCollider(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    ColliderShape describe() const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace engine
