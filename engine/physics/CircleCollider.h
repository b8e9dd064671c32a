#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Under a non-uniform scale the circle takes the larger of the two scale factors.
class CircleCollider : public Collider {
  public:
    explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    ColliderShape describe() const override;

  private:
    float radius_;
};

}  // namespace engine
