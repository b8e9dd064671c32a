#pragma once

#include <limits>
#include <optional>

#include "engine/physics/Joint.h"

namespace engine {

// A pin between two bodies, with an optional motor and angle limits (degrees). The motor turns
// this body relative to the connected one: at the motor speed, or, given a target joint angle,
// towards that angle every physics step, the nearer the slower (in whole degrees per second),
// never faster than the motor speed. While it turns the joint back it keeps the bodies awake. A
// drive that makes no headway (something holds the joint off its target) stops pushing and holds
// the joint where it is, its torque a brake, so that a heap it lies in can sleep; it tries again
// a while later, or when its bodies wake from sleep.
class HingeJoint : public Joint {
  public:
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMotor(float degreesPerSecond, float maxTorque);
    void setMotorTarget(std::optional<float> degrees);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    void setLimits(float lowerDegrees, float upperDegrees);
    // This body's turn relative to the connected body since the joint was built.
    float jointAngle() const;

    // Sets the motor's speed for the coming step from the distance left to the target.
    void onPhysicsStep() override;

  protected:
    b2Joint* create(b2World& world, const Ends& ends) override;

  private:
    static constexpr float kFirstRetrySeconds = 5.0f;

    void applySettings();
    // The motor's speed this step towards the target, in degrees per second.
    float driveSpeed(float error, float dt);
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    std::optional<float> motorTarget_;
    // The drive's attempt: the nearest it has come to the target, how long since it last came
    // nearer, whether it has been held off since it was last at the target, how long it has held
    // since it gave up, and when it tries again.
    float nearest_ = std::numeric_limits<float>::infinity();
    float stalledFor_ = 0;
    bool heldOff_ = false;
    std::optional<float> heldFor_;
    float retryAfter_ = kFirstRetrySeconds;
    bool useLimits_ = false;
    float lower_ = 0;
    float upper_ = 0;
};

}  // namespace engine
