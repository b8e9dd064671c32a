#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class RigidBody;

// The outline of a collider in its object's local space, before the object's scale.
struct ColliderShape {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;  // polygon outline, either winding
};

// Base of the box, circle and polygon colliders. A collider joins the body on its own object or
// the nearest ancestor; without one it gets a static body of its own. It follows the object's
// scale (a negative scale mirrors it). Several colliders may share one object.
class Collider : public Component {
  public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // The pointer passes through a collider that is not pickable (a drop of blood, say) to what
    // lies under it.
    bool pickable() const { return pickable_; }
    void setPickable(bool pickable) { pickable_ = pickable; }
    // A collider that only meets what never moves (the floor, the walls) passes through every
    // other body, and Box2D never even pairs it with them: cheap for many small bits of debris.
    bool staticOnly() const { return staticOnly_; }
    void setStaticOnly(bool only);

    RigidBody* attachedBody() const { return body_; }
    uint64_t colliderId() const { return id_; }
    bool overlapsPoint(Vec2 world) const;

    // Engine internals.
    void rebuild();
    // After its object's scale changed.
    void rescale();
    void detachFromBody();
    bool hasPrivateBody() const { return privateBody_ != nullptr; }
    void teleportPrivateBody();
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    // After its body turned static or back.
    void refreshFilter();

  protected:
    virtual ColliderShape describe() const = 0;
    void onAttached() override;
    void onReleased() override;
    void onActivationChanged() override;

  private:
    RigidBody* findBody() const;
    void createFixtures(b2Body& target, const Affine& toBody);
    bool resizeLoneCircle();
    void destroyPrivateBody();

    bool trigger_ = false;
    bool pickable_ = true;
    bool staticOnly_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    Vec2 offset_;
    uint64_t id_ = 0;
    RigidBody* body_ = nullptr;
    b2Body* privateBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

class BoxCollider;
class CircleCollider;
class PolygonCollider;

}  // namespace engine
