#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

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
// A drive that has come no nearer than this for kStallSeconds is held off its target: it stops
// pushing, which would only shove whatever holds it (a heap of figures never came to rest), and
// holds. It tries again after kFirstRetrySeconds, and after twice as long each time it is held
// off again, up to kLastRetrySeconds.
constexpr float kHeadway = 0.25f;
constexpr float kStallSeconds = 0.75f;
constexpr float kLastRetrySeconds = 40.0f;
// Further than this from its target, a joint that the motor turns back keeps its bodies awake
// however slowly they go; nearer, the last of the turn may stop where the bodies come to rest.
constexpr float kRousingError = 2.0f;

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
    if (!j->GetBodyA()->IsAwake() && !j->GetBodyB()->IsAwake()) {
        // Asleep: whatever wakes the bodies may have freed the joint, so a drive held off tries
        // again soon after they wake, as a probe: waking a whole heap does not set every figure
        // in it pushing at once.
        if (heldOff_) heldFor_ = 0.0f;
        retryAfter_ = kFirstRetrySeconds;
        stalledFor_ = 0;
        nearest_ = std::numeric_limits<float>::infinity();
        return;
    }
    float speed = driveSpeed(*motorTarget_ - jointAngle(), time().deltaTime);
    j->SetMotorSpeed(speed * kDegToRad);  // wakes the bodies only when the speed changes
    if (speed != 0 && !heldOff_ && std::fabs(*motorTarget_ - jointAngle()) > kRousingError) {
        // Turning the joint back as it should. Tries after it was held off are only probes, and
        // leave a heap free to sleep.
        if (RigidBody* b = object().body()) b->keepAwake();
        if (RigidBody* b = connectedBody()) b->keepAwake();
    }
}

float HingeJoint::driveSpeed(float error, float dt) {
    float distance = std::fabs(error);
    if (heldFor_) {
        *heldFor_ += dt;
        if (*heldFor_ < retryAfter_) return 0;
        heldFor_.reset();
        retryAfter_ = std::min(retryAfter_ * 2, kLastRetrySeconds);
        nearest_ = distance;
        stalledFor_ = 0;
    }
    if (distance < kTargetSlack) {
        nearest_ = distance;
        stalledFor_ = 0;
        heldOff_ = false;
        retryAfter_ = kFirstRetrySeconds;
        return 0;
    }
    if (distance < nearest_ - kHeadway) {
        nearest_ = distance;
        stalledFor_ = 0;
    } else if ((stalledFor_ += dt) > kStallSeconds) {
        heldFor_ = 0.0f;
        heldOff_ = true;
        return 0;
    }
    float fastest = std::fabs(motorSpeed_);
    float stepped = std::round(error * kTargetGain / kSpeedStep) * kSpeedStep;
    return std::clamp(stepped, -fastest, fastest);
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
