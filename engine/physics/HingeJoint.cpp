#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// How fast a driven motor closes the gap: degrees per second for each degree left. Stiffer
// drives rock a jointed chain, since the solver meets them only approximately.
constexpr float kTargetGain = 2.0f;
// Nearer than this the motor just holds, so that a figure at rest can fall asleep.
constexpr float kTargetSlack = 0.25f;
// The driven speed goes in whole steps of this many degrees per second. A joint held off its
// target, by the floor or by its load, drifts by a hair every step; a speed that followed it
// exactly would be a new speed every step, and a new speed wakes both bodies, so it never sleeps.
constexpr float kSpeedStep = 1.0f;

}  // namespace

void HingeJoint::setUseMotor(bool on) {
    useMotor_ = on;
    applySettings();
}

void HingeJoint::setMotor(float degreesPerSecond, float maxTorque) {
    motorSpeed_ = degreesPerSecond;
    maxMotorTorque_ = maxTorque;
    applySettings();
}

void HingeJoint::setMotorTarget(std::optional<float> degrees) {
    motorTarget_ = degrees;
    applySettings();
}

void HingeJoint::onPhysicsStep() {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    if (!j || !useMotor_ || !motorTarget_) return;
    float error = *motorTarget_ - jointAngle();
    float fastest = std::fabs(motorSpeed_);
    float speed = 0;
    if (std::fabs(error) >= kTargetSlack) {
        float stepped = std::round(error * kTargetGain / kSpeedStep) * kSpeedStep;
        speed = std::clamp(stepped, -fastest, fastest);
    }
    j->SetMotorSpeed(speed * kDegToRad);  // wakes the bodies only when the speed changes
}

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    applySettings();
}

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
    lower_ = lowerDegrees;
    upper_ = upperDegrees;
    applySettings();
}

float HingeJoint::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    return j ? j->GetJointAngle() * kRadToDeg : 0.0f;
}

b2Joint* HingeJoint::create(b2World& world, const Ends& ends) {
    b2RevoluteJointDef def;
    def.bodyA = ends.a;
    def.bodyB = ends.b;
    def.localAnchorA = ends.a->GetLocalPoint(toB2(ends.worldAnchorA));
    def.localAnchorB = ends.b->GetLocalPoint(toB2(ends.worldAnchorB));
    def.referenceAngle = ends.b->GetAngle() - ends.a->GetAngle();
    def.collideConnected = enableCollision();
    def.enableMotor = useMotor_;
    def.motorSpeed = motorTarget_ ? 0.0f : motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    def.enableLimit = useLimits_;
    def.lowerAngle = lower_ * kDegToRad;
    def.upperAngle = upper_ * kDegToRad;
    return world.CreateJoint(&def);
}

void HingeJoint::applySettings() {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motorTarget_ ? 0.0f : motorSpeed_ * kDegToRad);
    j->SetMaxMotorTorque(maxMotorTorque_);
    j->EnableLimit(useLimits_);
    j->SetLimits(lower_ * kDegToRad, upper_ * kDegToRad);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

}  // namespace engine
