#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

// A Box2D body that follows its object: code that moves the object (or an ancestor) teleports
// the body, and after each step the body writes back into the object.
//
// A target, speed or force that is not a number, or a target outside the world, is refused and
// the body goes on as it was: Box2D would make its speed NaN, and NaN spreads to everything the
// body touches.
class RigidBody : public Component {
  public:
    explicit RigidBody(BodyType type = BodyType::Dynamic) : type_(type) {}

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const;
    void setGravityScale(float scale);
    float linearDamping() const;
    void setLinearDamping(float damping);
    float angularDamping() const;
    void setAngularDamping(float damping);
    bool freezeRotation() const;
    void setFreezeRotation(bool frozen);
    // Bullets, arrows, missiles and shells: swept every step so that they never pass through
    // anything. Other bodies are swept only while they move fast.
    bool bullet() const { return bullet_; }
    void setBullet(bool bullet);

    Vec2 position() const;
    float rotation() const;
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // A force over the next step: velocity change = force * step / mass.
    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    void addTorque(float torque);
    // Reaches the point at the end of the next step while still colliding on the way. Holds
    // for every step of the next physics phase.
    void movePosition(Vec2 target);
    void moveRotation(float degrees);
    bool isAwake() const;
    void wakeUp();

    // The body's place after a physics step.
    struct Pose {
        Vec2 position;
        float rotation = 0;  // degrees
    };
    // Whether the last physics step moved the body, so that drawing places it between its last
    // two poses; a body at rest, asleep or just moved from code is drawn where it is.
    bool movedLastStep() const;
    // `fraction` (0 to 1) of the way from the pose before the last step to the pose after it.
    Pose interpolatedPose(float fraction) const;

    // Engine internals.
    b2Body* box2dBody() const { return body_; }
    void teleportToObject();
    void writeBackToObject();
    // Keeps the pose after step number `step` and the one before it.
    void recordPose(uint64_t step);
    void applyPendingMove(float dt);
    void clearPendingMove() { pendingMove_.reset(), pendingRotation_.reset(); }
    bool hasPendingMove() const { return pendingMove_ || pendingRotation_; }
    // Tells RestingIslands that something drives the body this step, however slowly it goes.
    void keepAwake() { motion.pushed = true; }
    // How the body has moved lately, kept by RestingIslands while it is awake.
    struct Motion {
        Vec2 windowStart;
        float windowAngle = 0;  // radians
        float windowSeconds = 0;
        float farthest = 0;  // from the window's start, so far
        float widest = 0;    // degrees
        float speed = 0;     // over the last window, units and degrees a second
        float spin = 0;
        float slowSeconds = 0;  // windows in a row it has moved slowly
        bool timed = false;     // a window runs
        bool judged = false;    // a window has ended
        bool pushed = false;    // driven by code or a motor since the last step
        int group = 0;          // its group of touching bodies in the last step
    };
    Motion motion;
    void refreshMass();

  protected:
    void onAttached() override;
    void onReleased() override;
    void onActivationChanged() override;

  private:
    void reattachColliders();
    BodyType type_;
    b2Body* body_ = nullptr;
    float mass_ = 1.0f;
    bool bullet_ = false;
    std::optional<Vec2> pendingMove_;
    std::optional<float> pendingRotation_;
    Pose previousPose_;
    Pose currentPose_;
    uint64_t poseStep_ = 0;  // the step that left currentPose_, 0 before any
};

}  // namespace engine
