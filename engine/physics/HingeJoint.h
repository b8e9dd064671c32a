#pragma once

#include <optional>

#include "engine/physics/Joint.h"

namespace engine {

// A pin between two bodies, with an optional motor and angle limits (degrees). The motor turns
// this body relative to the connected one: at the motor speed, or, given a target joint angle,
// towards that angle every physics step, the nearer the slower (in whole degrees per second),
// never faster than the motor speed.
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
    void applySettings();
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    std::optional<float> motorTarget_;
    bool useLimits_ = false;
    float lower_ = 0;
    float upper_ = 0;
};

}  // namespace engine
