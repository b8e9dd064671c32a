/*
 * Ties a Box2D body to its scene object for as long as the component is attached. Most setters
 * write straight through to the body, but movePosition and moveRotation only store targets, which
 * applyPendingMove turns into velocities before Box2D steps. After the step the pose is written
 * back to the object and kept next to the one before it, so that drawing can blend the two.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

// Walks the whole subtree, including children with a rigid body of their own, so callers that mean
// only this body's colliders check attachedBody().
void collectColliders(SceneObject& o, std::vector<Collider*>& out) {
    for (Collider* c : o.getComponents<Collider>()) out.push_back(c);
    for (SceneObject* child : o.children()) collectColliders(*child, out);
}

}  // namespace

void RigidBody::onAttached() {
    if (object().body_) return;  // one body per object; a second one stays inert
    object().body_ = this;
    b2BodyDef def;
    def.type = toB2(type_);
    def.position = engine::toB2(object().position());
    def.angle = object().rotation() * kDegToRad;
    def.enabled = object().activeInHierarchy();
    def.bullet = bullet_;
    // RestingIslands casts this back to a RigidBody, so it has to be this very pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = scene().physics().world().CreateBody(&def);
    previousPose_ = currentPose_ = {object().position(), object().rotation()};
    scene().physics().addBody(*this);
    reattachColliders();
    // Comes last because it reads the fixture list, which the colliders' rebuild may change.
    refreshMass();
}

void RigidBody::onReleased() {
    // A second, inert component leaves here; going on would clear the object's pointer to the
    // first one's body.
    if (!body_) return;
    std::vector<Collider*> colliders;
    collectColliders(object(), colliders);
    // Colliders detach before DestroyBody, which frees the body's fixtures along with it. Both
    // pointers are cleared before the rebuild below, so this body can no longer be found through
    // the object.
    for (Collider* c : colliders) {
        if (c->attachedBody() == this) c->detachFromBody();
    }
    scene().physics().removeBody(*this);
    scene().physics().world().DestroyBody(body_);
    body_ = nullptr;
    object().body_ = nullptr;
    for (Collider* c : colliders) {
        if (!c->destroyed() && !c->attachedBody()) c->rebuild();
    }
}

void RigidBody::onActivationChanged() {
    if (body_) body_->SetEnabled(isActiveAndEnabled());
}

void RigidBody::reattachColliders() {
    std::vector<Collider*> colliders;
    collectColliders(object(), colliders);
    for (Collider* c : colliders) c->rebuild();
}

// Spreads mass_ evenly over the solid fixtures. At density 1 a shape's mass equals its area, so
// mass 6 over areas 1 and 2 gives density 2, and the shapes weigh 2 and 4. Sensors weigh nothing.
void RigidBody::refreshMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    float area = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
    }
    // The body's mass is a setting; the shapes only spread it out.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(f->IsSensor() || area <= 0 ? 0.0f : mass_ / area);
    }
    // New densities do not reach the body's mass until this call adds the fixtures up.
    body_->ResetMassData();
    // With no solid area there is nothing to spread the mass over, so mass and inertia are set
    // directly: mass 2 gets inertia 0.1.
    if (area <= 0) {
        b2MassData md{mass_, b2Vec2_zero, 0.05f * mass_};
        body_->SetMassData(&md);
    }
}

void RigidBody::setBodyType(BodyType type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    // Each collider once: one refilters all its fixtures.
    std::vector<Collider*> colliders;
    collectColliders(object(), colliders);
    for (Collider* c : colliders) {
        if (c->attachedBody() == this) c->refreshFilter();
    }
    // refreshMass skips bodies that are not dynamic, so one that has just become dynamic may still
    // carry densities that do not match mass_.
    refreshMass();
}

void RigidBody::setMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 1e-4, as a dynamic body
    // needs a positive mass.
    mass_ = mass > 0 ? mass : 1e-4f;
    refreshMass();
}

float RigidBody::gravityScale() const {
    return body_ ? body_->GetGravityScale() : 1.0f;
}
void RigidBody::setGravityScale(float scale) {
    if (body_) body_->SetGravityScale(scale);
}
float RigidBody::linearDamping() const {
    return body_ ? body_->GetLinearDamping() : 0.0f;
}
void RigidBody::setLinearDamping(float damping) {
    if (body_) body_->SetLinearDamping(damping);
}
float RigidBody::angularDamping() const {
    return body_ ? body_->GetAngularDamping() : 0.0f;
}
void RigidBody::setAngularDamping(float damping) {
    if (body_) body_->SetAngularDamping(damping);
}
bool RigidBody::freezeRotation() const {
    return body_ && body_->IsFixedRotation();
}
void RigidBody::setFreezeRotation(bool frozen) {
    if (!body_) return;
    body_->SetFixedRotation(frozen);
    if (!frozen) refreshMass();  // Box2D drops the inertia of fixed bodies
}
void RigidBody::setBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

Vec2 RigidBody::position() const {
    return body_ ? fromB2(body_->GetPosition()) : object().position();
}
float RigidBody::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : object().rotation();
}
Vec2 RigidBody::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : Vec2{};
}
void RigidBody::setVelocity(Vec2 v) {
    if (body_ && isFinite(v)) body_->SetLinearVelocity(engine::toB2(v));
    // Setting a zero velocity is no push, so code that holds a body still every step does not keep
    // its heap awake.
    if (v.x != 0 || v.y != 0) keepAwake();
}
float RigidBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}
void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (body_ && std::isfinite(degreesPerSecond))
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    if (degreesPerSecond != 0) keepAwake();
}
void RigidBody::addForce(Vec2 force) {
    if (body_ && isFinite(force)) body_->ApplyForceToCenter(engine::toB2(force), true);
    // A balanced force may leave the body motionless; the mark still keeps RestingIslands from
    // putting its heap to sleep.
    keepAwake();
}
void RigidBody::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (body_ && isFinite(force) && isInsideWorld(worldPoint))
        body_->ApplyForce(engine::toB2(force), engine::toB2(worldPoint), true);
    keepAwake();
}
void RigidBody::addTorque(float torque) {
    if (body_ && std::isfinite(torque)) body_->ApplyTorque(torque, true);
    keepAwake();
}
// Only stores the target; a refused one leaves an earlier target in place.
void RigidBody::movePosition(Vec2 target) {
    if (isInsideWorld(target)) pendingMove_ = target;
}
void RigidBody::moveRotation(float degrees) {
    if (std::isfinite(degrees)) pendingRotation_ = degrees;
}
bool RigidBody::isAwake() const {
    return body_ && body_->IsAwake();
}
void RigidBody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void RigidBody::teleportToObject() {
    if (!body_) return;
    body_->SetTransform(engine::toB2(object().position()), object().rotation() * kDegToRad);
    if (type_ != BodyType::Static) body_->SetAwake(true);
    // A jump, not motion: drawing must not smear the body along the way.
    previousPose_ = currentPose_ = {object().position(), object().rotation()};
    // Clearing motion also clears its timed flag, so RestingIslands opens a new window here and
    // does not count the jump as speed.
    motion = {};  // how it moves from here on is still to be seen
}

void RigidBody::writeBackToObject() {
    object().applyWorldTransformFromBody(fromB2(body_->GetPosition()),
                                         body_->GetAngle() * kRadToDeg);
}

void RigidBody::recordPose(uint64_t step) {
    previousPose_ = currentPose_;
    currentPose_ = {fromB2(body_->GetPosition()), body_->GetAngle() * kRadToDeg};
    poseStep_ = step;
}

// A body that was not recorded in the latest step may still hold two different poses from an
// earlier one. Comparing step numbers keeps drawing from replaying that old motion.
bool RigidBody::movedLastStep() const {
    return body_ && poseStep_ == scene().physics().stepCount() &&
           (previousPose_.position != currentPose_.position ||
            previousPose_.rotation != currentPose_.rotation);
}

RigidBody::Pose RigidBody::interpolatedPose(float fraction) const {
    return {previousPose_.position + (currentPose_.position - previousPose_.position) * fraction,
            previousPose_.rotation + (currentPose_.rotation - previousPose_.rotation) * fraction};
}

// The targets stay set, so each further step of the phase aims afresh from where the body is by
// then; once it is there, the distance is zero and it is held in place.
void RigidBody::applyPendingMove(float dt) {
    if (!body_ || dt <= 0 || type_ == BodyType::Static) return;
    if (pendingMove_) {
        Vec2 v = (*pendingMove_ - position()) / dt;
        // Box2D adds gravity to a dynamic body's velocity, then divides by 1 + dt * damping.
        // Rising 0.1 in 0.02 s takes speed 5; with damping 0.5 and gravity -9.81 this sets 5 *
        // 1.01 + 0.1962 = 5.2462, which the step brings back to 5.
        if (type_ == BodyType::Dynamic) {
            // Cancel what the step will add and take away, so the body lands on the target.
            v = v * (1.0f + dt * body_->GetLinearDamping()) -
                scene().physics().gravity() * (body_->GetGravityScale() * dt);
        }
        body_->SetLinearVelocity(engine::toB2(v));
        body_->SetAwake(true);
    }
    if (pendingRotation_) {
        float turn = normalizeAngle(*pendingRotation_ - rotation());
        body_->SetAngularVelocity(turn * kDegToRad / dt);
        body_->SetAwake(true);
    }
}

}  // namespace engine
