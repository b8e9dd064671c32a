// Copies an engine's Box2D world into a bare one, so that a benchmark can set the game frame
// beside a raw Box2D step of the very same bodies.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <set>
#include <utility>

namespace bench {

// Bodies that share a negative collision group never collide, which stands in for the pairs
// the engine ignores (the parts of one figure).
using Groups = std::map<const b2Body*, int16>;

// Each fixture of the engine's world and its copy.
using FixtureCopies = std::map<const b2Fixture*, b2Fixture*>;

// The fixture's settings, on its own shape.
inline b2FixtureDef fixtureDefOf(const b2Fixture& f) {
    b2FixtureDef fd;
    fd.shape = f.GetShape();
    fd.density = f.GetDensity();
    fd.friction = f.GetFriction();
    fd.restitution = f.GetRestitution();
    fd.isSensor = f.IsSensor();
    fd.filter = f.GetFilterData();
    return fd;
}

// The hinge's anchors, limits and motor; its bodies are left for the caller.
inline b2RevoluteJointDef hingeDefOf(const b2RevoluteJoint& hinge) {
    b2RevoluteJointDef def;
    def.localAnchorA = hinge.GetLocalAnchorA();
    def.localAnchorB = hinge.GetLocalAnchorB();
    def.referenceAngle = hinge.GetReferenceAngle();
    def.enableLimit = hinge.IsLimitEnabled();
    def.lowerAngle = hinge.GetLowerLimit();
    def.upperAngle = hinge.GetUpperLimit();
    def.enableMotor = hinge.IsMotorEnabled();
    def.motorSpeed = hinge.GetMotorSpeed();
    def.maxMotorTorque = hinge.GetMaxMotorTorque();
    return def;
}

inline b2Body* copyBody(b2Body& body, b2World& to, const Groups& groups, FixtureCopies& fixtures) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.fixedRotation = body.IsFixedRotation();
    def.gravityScale = body.GetGravityScale();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.bullet = body.IsBullet();
    def.awake = body.IsAwake();
    def.enabled = body.IsEnabled();
    b2Body* copy = to.CreateBody(&def);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd = fixtureDefOf(*f);
        if (auto g = groups.find(&body); g != groups.end()) fd.filter.groupIndex = g->second;
        fixtures[f] = copy->CreateFixture(&fd);
    }
    b2MassData md;
    body.GetMassData(&md);
    copy->SetMassData(&md);
    return copy;
}

inline void copyHinge(b2RevoluteJoint& hinge, b2World& to,
                      std::map<const b2Body*, b2Body*>& copies) {
    b2RevoluteJointDef def = hingeDefOf(hinge);
    def.bodyA = copies[hinge.GetBodyA()];
    def.bodyB = copies[hinge.GetBodyB()];
    to.CreateJoint(&def);
}

// Copies bodies, fixtures and revolute joints into a fresh world; returns where each fixture went.
inline FixtureCopies copyWorld(b2World& from, b2World& to, const Groups& groups) {
    std::map<const b2Body*, b2Body*> copies;
    FixtureCopies fixtures;
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext())
        copies[body] = copyBody(*body, to, groups, fixtures);
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() == e_revoluteJoint)
            copyHinge(*static_cast<b2RevoluteJoint*>(j), to, copies);
    }
    return fixtures;
}

// Keeps the copied fixtures of pairs the engine ignores apart, at the cost of one set lookup
// per pair, much as the engine's own filter does.
class IgnoredPairs : public b2ContactFilter {
  public:
    void add(const b2Fixture* a, const b2Fixture* b) { pairs_.insert(key(a, b)); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        return pairs_.empty() || !pairs_.count(key(a, b));
    }

  private:
    using Key = std::pair<const b2Fixture*, const b2Fixture*>;
    static Key key(const b2Fixture* a, const b2Fixture* b) { return a < b ? Key{a, b} : Key{b, a}; }
    std::set<Key> pairs_;
};

}  // namespace bench
