/*
 * A box along its object's local axes, kept as full width and height, one unit each by default.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    explicit BoxCollider(Vec2 size = {1, 1}) : size_(size) {}
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  protected:
    ColliderShape describe() const override;

  private:
    Vec2 size_;
};

}  // namespace engine
