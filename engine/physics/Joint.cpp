/*
 * Keeps a Box2D joint in step with its settings by destroying it and building it anew. A changed
 * body, anchor or collision flag drops the joint and marks it pending, and the next physics step
 * calls buildIfPending, which creates it once the bodies exist. An inactive joint is neither kept
 * nor pending.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void Joint::setConnectedBody(RigidBody* body) {
    connected_ = body;
    hadConnected_ = body != nullptr;
    requestRebuild();
}

void Joint::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    requestRebuild();
}

void Joint::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    autoConnectedAnchor_ = false;
    requestRebuild();
}

void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    requestRebuild();
}

void Joint::onAttached() {
    scene().physics().addJoint(*this);
    pending_ = true;
}

void Joint::onReleased() {
    destroyJoint();
    pending_ = false;
    scene().physics().removeJoint(*this);
}

void Joint::onActivationChanged() {
    if (isActiveAndEnabled()) {
        pending_ = joint_ == nullptr;
    } else {
        destroyJoint();
        pending_ = false;
    }
}

void Joint::requestRebuild() {
    destroyJoint();
    pending_ = isActiveAndEnabled();
}

void Joint::destroyJoint() {
    if (!joint_) return;
    scene().physics().world().DestroyJoint(joint_);
    joint_ = nullptr;
}

// Called while Box2D is itself destroying the joint along with a body, so the pointer is only
// dropped; a DestroyJoint here would free it twice.
void Joint::lost() {
    joint_ = nullptr;
    pending_ = false;
}

void Joint::buildIfPending() {
    if (!pending_) return;
    RigidBody* own = object().body();
    if (!own || !own->box2dBody()) return;  // waits for a body
    RigidBody* other = connected_.get();
    // hadConnected_ tells a partner that has died from one never given. Without it, a joint whose
    // partner is gone would be pinned to the ground instead.
    if (hadConnected_ && (!other || !other->box2dBody())) {
        pending_ = false;  // the other end is gone
        return;
    }
    pending_ = false;
    Vec2 worldB = object().transformPoint(anchor_);
    Vec2 worldA = worldB;
    if (other && !autoConnectedAnchor_) worldA = other->object().transformPoint(connectedAnchor_);
    if (other && autoConnectedAnchor_)
        connectedAnchor_ = other->object().inverseTransformPoint(worldB);
    b2Body* a = other ? other->box2dBody() : scene().physics().ground();
    joint_ = create(scene().physics().world(), {a, own->box2dBody(), worldA, worldB});
}

}  // namespace engine
