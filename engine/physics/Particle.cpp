#include "engine/physics/Particle.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Shapes = std::span<b2Fixture* const>;

b2AABB boxAround(Vec2 from, Vec2 to, float radius) {
    Vec2 reach{radius, radius};
    return {toB2(Vec2{std::min(from.x, to.x), std::min(from.y, to.y)} - reach),
            toB2(Vec2{std::max(from.x, to.x), std::max(from.y, to.y)} + reach)};
}

// The solid shapes of static bodies in a box: one query for all the particles of a step, since
// each query walks the whole crowded tree of moving bodies down to the few shapes that never move.
struct StaticShapesIn : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (!f->IsSensor() && f->GetBody()->GetType() == b2_staticBody) found.push_back(f);
        return true;
    }
};

// Takes away the part of the velocity that points into a surface with this outward normal.
void stopAgainst(Vec2& velocity, Vec2 normal) {
    float into = dot(velocity, normal);
    if (into < 0) velocity = velocity - normal * into;
}

// Where the centre, moving from `from` to `to`, first meets a shape: on the surface, one radius
// out. Thin shapes cannot be jumped over this way, however fast the particle goes.
Vec2 stopAtFirstSurface(Shapes shapes, Vec2 from, Vec2 to, float radius, Vec2& velocity) {
    if (from == to) return to;
    b2RayCastInput ray{toB2(from), toB2(to), 1};
    b2RayCastOutput first{{0, 0}, 1};
    bool hit = false;
    for (b2Fixture* f : shapes) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput out;
            if (f->RayCast(&out, ray, child) && out.fraction < first.fraction) {
                first = out;
                hit = true;
            }
        }
    }
    if (!hit) return to;
    Vec2 normal = fromB2(first.normal);
    stopAgainst(velocity, normal);
    return from + (to - from) * first.fraction + normal * radius;
}

// Whether the circle sinks into the shape; if so, `out` says how deep (a negative separation)
// and along which normal.
bool overlapOf(const b2Fixture& f, const b2CircleShape& circle, b2WorldManifold& out) {
    b2Manifold m;
    b2Transform at;
    at.SetIdentity();
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape* shape = f.GetShape();
    if (shape->GetType() == b2Shape::e_polygon)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(shape), xf, &circle, at);
    else if (shape->GetType() == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(shape), xf, &circle, at);
    else
        return false;
    if (m.pointCount == 0) return false;
    out.Initialize(&m, xf, shape->m_radius, at, circle.m_radius);
    return out.separations[0] < 0;
}

// Pushes the circle out of every shape it sinks into, as a contact would. A second round
// settles a corner, where leaving the floor may mean entering the wall.
Vec2 pushOut(Shapes shapes, Vec2 centre, float radius, Vec2& velocity) {
    for (int round = 0; round < 2; ++round) {
        for (b2Fixture* f : shapes) {
            b2CircleShape circle;
            circle.m_p = toB2(centre);
            circle.m_radius = radius;
            b2WorldManifold overlap;
            if (!overlapOf(*f, circle, overlap)) continue;
            Vec2 normal = fromB2(overlap.normal);  // from the shape out to the circle
            centre = centre - normal * overlap.separations[0];
            stopAgainst(velocity, normal);
        }
    }
    return centre;
}

}  // namespace

float Particle::radius() const {
    Vec2 scale = object().lossyScale();
    return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void Particle::onAttached() {
    if (!object().particle_) object().particle_ = this;  // the first one is drawn smoothly
    scene().physics().addParticle(*this);
}

void Particle::onReleased() {
    if (object().particle_ == this) object().particle_ = nullptr;
    scene().physics().removeParticle(*this);
}

bool Particle::movedLastStep() const {
    return movedInStep_ == scene().physics().stepCount() && previous_ != current_;
}

Vec2 Particle::interpolatedPosition(float fraction) const {
    return previous_ + (current_ - previous_) * fraction;
}

void Particle::jumped() {
    previous_ = current_ = object().position();
}

// The particle and the box it may reach this step, where nothing is in the way.
struct Particle::Move {
    Particle* particle;
    float radius;
    b2AABB box;
};

// A body's step: forces and gravity into the velocity, then the damping, then the move.
Particle::Move Particle::accelerate(Vec2 gravity, float dt) {
    velocity_ = (velocity_ + (gravity * gravityScale_ + force_ / mass_) * dt) / (1 + dt * drag_);
    force_ = {};
    Vec2 from = object().position();
    float r = radius();
    return {this, r, boxAround(from, from + velocity_ * dt, 2 * r)};
}

void Particle::stepAll(const std::vector<Particle*>& particles, b2World& world, float dt) {
    if (dt <= 0) return;
    uint64_t step = particles.empty() ? 0 : particles.front()->scene().physics().stepCount();
    std::vector<Move> moves;
    b2AABB all{{b2_maxFloat, b2_maxFloat}, {-b2_maxFloat, -b2_maxFloat}};
    for (Particle* p : particles) {
        if (!p->isActiveAndEnabled()) continue;
        moves.push_back(p->accelerate(fromB2(world.GetGravity()), dt));
        all.Combine(moves.back().box);
    }
    if (moves.empty()) return;
    StaticShapesIn statics;
    world.QueryAABB(&statics, all);
    std::vector<b2Fixture*> near;
    for (const Move& m : moves) {
        near.clear();
        for (b2Fixture* f : statics.found)
            if (b2TestOverlap(m.box, f->GetAABB(0))) near.push_back(f);
        Particle& p = *m.particle;
        Vec2& v = p.velocity_;
        // Out of whatever it was born in or moved into first, so that the way ahead is seen
        // from a free place: a particle under the edge of a wall would pass beneath it.
        Vec2 from = pushOut(near, p.object().position(), m.radius, v);
        Vec2 to = stopAtFirstSurface(near, from, from + v * dt, m.radius, v);
        to = pushOut(near, to, m.radius, v);
        Vec2 before = p.object().position();
        if (to != before) p.object().setPosition(to);
        p.previous_ = before;
        p.current_ = to;
        p.movedInStep_ = step;
    }
}

}  // namespace engine
