#include "engine/physics/FastBodySweep.h"

#include <algorithm>

namespace engine {
namespace {

// Where the body went in the last step, told by its velocity: Box2D moves a body by its velocity
// over the step (and a little more to undo overlaps).
b2Sweep lastStepOf(const b2Body& body, float dt) {
    b2Sweep s;
    s.localCenter = body.GetLocalCenter();
    s.c = body.GetWorldCenter();
    s.a = body.GetAngle();
    s.c0 = s.c - dt * body.GetLinearVelocity();
    s.a0 = s.a - dt * body.GetAngularVelocity();
    s.alpha0 = 0;
    return s;
}

// The box around every shape of the body along the whole sweep.
b2AABB sweptBox(const b2Body& body, const b2Sweep& sweep) {
    b2Transform from, to;
    sweep.GetTransform(&from, 0);
    sweep.GetTransform(&to, 1);
    b2AABB box;
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);  // empty until the first shape
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            for (const b2Transform& xf : {from, to}) {
                b2AABB part;
                shape->ComputeAABB(&part, xf, child);
                box.Combine(part);
            }
        }
    }
    return box;
}

// Whether the other shape came near the swept body in the last step at all. The broadphase
// finds it by its fattened box, which also reaches ahead to where a fast body goes next; Box2D
// keeps the tight box around each shape's own last step too, and a time of impact is worth
// working out only when that one overlaps.
bool cameNear(const b2AABB& swept, const b2Fixture& other) {
    b2AABB box = other.GetAABB(0);
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return b2TestOverlap(swept, box);
}

// A hinge between the two that keeps them apart from each other.
bool jointKeepsApart(const b2Body& body, const b2Body& other) {
    for (const b2JointEdge* e = body.GetJointList(); e; e = e->next) {
        if (e->other == &other && !e->joint->GetCollideConnected()) return true;
    }
    return false;
}

}  // namespace

bool FastBodySweep::needsSweep(const b2Body& body, float dt) const {
    if (body.GetType() != b2_dynamicBody || !body.IsAwake() || !body.IsEnabled()) return false;
    if (body.IsBullet()) return true;
    return body.GetLinearVelocity().Length() * dt > fastStepDistance_;
}

void FastBodySweep::begin(b2World& world, float dt) {
    dt_ = dt;
    starts_.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (needsSweep(*b, dt)) starts_.push_back({b, b->GetWorldCenter(), b->GetAngle()});
    }
}

void FastBodySweep::end(b2World& world) {
    for (const Start& start : starts_) {
        b2Body& body = *start.body;
        b2Sweep sweep = lastStepOf(body, dt_);
        sweep.c0 = start.center;
        sweep.a0 = start.angle;
        float t = firstTouch(world, body, sweep);
        if (t >= 1) continue;
        b2Transform at;
        sweep.GetTransform(&at, t);
        body.SetTransform(at.p, sweep.a0 + t * (sweep.a - sweep.a0));
    }
}

// The earliest time in (0, 1) at which the body, swept from its start to its end, touches a
// shape it collides with; 1 when it touches none on the way. Shapes it touched from the start
// are its ordinary contacts and left to the solver.
float FastBodySweep::firstTouch(b2World& world, b2Body& body, const b2Sweep& sweep) {
    if (!body.GetFixtureList()) return 1;
    struct Query : b2QueryCallback {
        b2Body* body;
        const b2Sweep* sweep;
        b2ContactFilter* filter;
        float dt;
        b2AABB swept;
        float first = 1;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* otherBody = other->GetBody();
            if (otherBody == body || other->IsSensor() || jointKeepsApart(*body, *otherBody))
                return true;
            if (!cameNear(swept, *other)) return true;
            b2Sweep otherSweep = lastStepOf(*otherBody, dt);
            for (b2Fixture* own = body->GetFixtureList(); own; own = own->GetNext()) {
                if (own->IsSensor() || !filter->ShouldCollide(own, other)) continue;
                b2TOIInput input;
                input.proxyA.Set(own->GetShape(), 0);
                input.proxyB.Set(other->GetShape(), 0);
                input.sweepA = *sweep;
                input.sweepB = otherSweep;
                input.tMax = first;
                b2TOIOutput output;
                b2TimeOfImpact(&output, &input);
                if (output.state == b2TOIOutput::e_touching && output.t > 0)
                    first = std::min(first, output.t);
            }
            return true;
        }
    } query;
    query.body = &body;
    query.sweep = &sweep;
    query.filter = &filter_;
    query.dt = dt_;
    query.swept = sweptBox(body, sweep);
    world.QueryAABB(&query, query.swept);
    return query.first;
}

}  // namespace engine
