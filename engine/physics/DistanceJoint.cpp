/*
 * Builds a Box2D distance joint between two world anchors, as a rod of fixed length or a rope with
 * just an upper bound. The setters store their value and ask for a rebuild.
 */
#include "engine/physics/DistanceJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void DistanceJoint::setDistance(float distance) {
    distance_ = distance;
    requestRebuild();
}

void DistanceJoint::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    requestRebuild();
}

b2Joint* DistanceJoint::create(b2World& world, const Ends& ends) {
    b2DistanceJointDef def;
    def.bodyA = ends.a;
    def.bodyB = ends.b;
    def.localAnchorA = ends.a->GetLocalPoint(toB2(ends.worldAnchorA));
    def.localAnchorB = ends.b->GetLocalPoint(toB2(ends.worldAnchorB));
    // Measured once and stored, so later rebuilds keep that length: anchors at (0, 0) and (3, 4)
    // give 5.
    if (distance_ < 0) distance_ = engine::distance(ends.worldAnchorA, ends.worldAnchorB);
    def.length = std::max(distance_, b2_linearSlop);
    // Stiffness 0 makes both bounds hard: a rigid rod, or a rope that only stops stretching.
    def.minLength = maxDistanceOnly_ ? 0.0f : def.length;
    def.maxLength = def.length;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
