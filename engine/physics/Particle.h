#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2World;

namespace engine {

// A small round bit with no physics body, for debris that only flies and lands (blood): it moves
// under gravity and air drag as a body would, comes to rest on what never moves (the floor, the
// walls) and passes through everything else. Box2D never sees it, so a burst of hundreds costs
// no broadphase, contacts or solver work.
class Particle : public Component {
  public:
    // The radius before the object's scale; the larger scale factor applies.
    explicit Particle(float radius) : radius_(radius) {}

    float radius() const;
    float mass() const { return mass_; }
    void setMass(float mass) { mass_ = mass > 0 ? mass : 1e-4f; }
    void setGravityScale(float scale) { gravityScale_ = scale; }
    // Linear damping as on a body: the velocity is divided by 1 + step * drag every step.
    void setDrag(float drag) { drag_ = drag; }
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    // A force over the next step: velocity change = force * step / mass.
    void addForce(Vec2 force) { force_ += force; }

    // As for a body: whether the last step moved it, and where it is drawn between its places
    // before and after that step.
    bool movedLastStep() const;
    Vec2 interpolatedPosition(float fraction) const;

    // Engine internals: one step of every live particle, after Box2D's.
    static void stepAll(const std::vector<Particle*>& particles, b2World& world, float dt);
    // Moved from code: a jump, not motion, so drawing does not smear it along the way.
    void jumped();

  protected:
    void onAttached() override;
    void onReleased() override;

  private:
    struct Move;
    Move accelerate(Vec2 gravity, float dt);
    float radius_;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    Vec2 velocity_;
    Vec2 force_;
    Vec2 previous_, current_;
    uint64_t movedInStep_ = 0;  // 0 before any
};

}  // namespace engine
