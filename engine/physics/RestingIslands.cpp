#include "engine/physics/RestingIslands.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

using R = RestingIslands;

bool moving(const b2Body& b) {
    return b.GetType() != b2_staticBody && b.IsEnabled() && b.IsAwake();
}

RigidBody& rigidBodyOf(b2Body& b) {
    return *reinterpret_cast<RigidBody*>(b.GetUserData().pointer);
}

// Follows the body through its window: how fast it has gone, and for how long it has been slow.
// What it has done so far in a window counts at once, so that a body set moving is not taken for
// one at rest until the window ends.
void measure(RigidBody& body, float dt) {
    RigidBody::Motion& m = body.motion;
    const b2Body& b = *body.box2dBody();
    Vec2 at = fromB2(b.GetPosition());
    m.farthest = std::max(m.farthest, (at - m.windowStart).length());
    m.widest = std::max(m.widest, std::fabs(b.GetAngle() - m.windowAngle) * kRadToDeg);
    float speed = m.farthest / R::kWindowSeconds, spin = m.widest / R::kWindowSeconds;
    bool slow = speed < R::kSettleSpeed && spin < R::kSettleSpin;
    if ((m.windowSeconds += dt) < R::kWindowSeconds) {
        m.speed = std::max(m.speed, speed);
        m.spin = std::max(m.spin, spin);
        if (!slow) m.slowSeconds = 0;
        return;
    }
    m.speed = speed;
    m.spin = spin;
    m.slowSeconds = slow ? m.slowSeconds + m.windowSeconds : 0;
    m.judged = true;
    m.windowStart = at;
    m.windowAngle = b.GetAngle();
    m.windowSeconds = m.farthest = m.widest = 0;
}

void restart(RigidBody& body) {
    const b2Body& b = *body.box2dBody();
    body.motion = {
        .windowStart = fromB2(b.GetPosition()), .windowAngle = b.GetAngle(), .timed = true};
}

// Held by the player, pushed or set moving by code since the last step, or kinematic and
// moving.
bool driven(const RigidBody& body) {
    const b2Body& b = *body.box2dBody();
    bool going = b.GetLinearVelocity().LengthSquared() > 0 || b.GetAngularVelocity() != 0;
    return body.hasPendingMove() || body.motion.pushed ||
           (b.GetType() == b2_kinematicBody && going);
}

}  // namespace

int RestingIslands::root(int i) {
    while (parent_[static_cast<size_t>(i)] != i) {
        int& up = parent_[static_cast<size_t>(i)];
        up = parent_[static_cast<size_t>(up)];  // halves the path as it goes
        i = up;
    }
    return i;
}

void RestingIslands::join(b2Body* a, b2Body* b) {
    if (!moving(*a) || !moving(*b)) return;  // static bodies join no group, as in Box2D
    int ra = root(rigidBodyOf(*a).motion.group), rb = root(rigidBodyOf(*b).motion.group);
    if (ra != rb) parent_[static_cast<size_t>(ra)] = rb;
}

void RestingIslands::tally(const RigidBody& body) {
    const RigidBody::Motion& m = body.motion;
    Group& g = groups_[static_cast<size_t>(root(m.group))];
    ++g.bodies;
    if (driven(body) || !m.judged || m.speed >= R::kStraySpeed || m.spin >= R::kStraySpin)
        g.awake = true;
    else if (m.slowSeconds < R::kSettleSeconds)
        ++g.stragglers;
}

void RestingIslands::afterStep(b2World& world, const std::vector<RigidBody*>& bodies, float dt) {
    if (!world.GetAllowSleeping()) return;
    parent_.clear();
    for (RigidBody* body : bodies) {
        b2Body* b = body->box2dBody();
        if (!b || !moving(*b)) {
            body->motion.timed = false;
            continue;
        }
        if (!body->motion.timed) restart(*body);
        measure(*body, dt);
        body->motion.group = static_cast<int>(parent_.size());
        parent_.push_back(body->motion.group);
    }
    if (parent_.empty()) return;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor())
            continue;
        join(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
    }
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) join(j->GetBodyA(), j->GetBodyB());

    groups_.assign(parent_.size(), {});
    for (RigidBody* body : bodies) {
        if (body->box2dBody() && moving(*body->box2dBody())) tally(*body);
    }
    for (RigidBody* body : bodies) {
        b2Body* b = body->box2dBody();
        if (!b || !moving(*b)) continue;
        const Group& g = groups_[static_cast<size_t>(root(body->motion.group))];
        float share = static_cast<float>(g.stragglers) / static_cast<float>(g.bodies);
        if (g.bodies >= kHeapBodies && !g.awake && share <= kStragglerShare) b->SetAwake(false);
    }
    for (RigidBody* body : bodies) body->motion.pushed = false;
}

}  // namespace engine
