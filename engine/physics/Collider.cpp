/*
 * Keeps a collider's Box2D fixtures in step with its settings, its scale and the body that carries
 * it. A rebuild drops the old fixtures, picks the nearest body at or above the object or a private
 * static one, asks the derived class for its outline and makes new fixtures from it. Friction,
 * bounciness and filters are written to the live fixtures instead.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Polygon.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The object's local space expressed in the unscaled frame of the object that owns the body.
Affine localToBodyFrame(const SceneObject& shapeOwner, const SceneObject& bodyOwner) {
    // Position and rotation only, since a Box2D body has no scale: the object's scale has to end
    // up in the shape itself. When both owners are the same object, position and rotation cancel
    // out and just the scale is left.
    Affine bodyFrame = Affine::fromTrs(bodyOwner.position(), bodyOwner.rotation(), {1, 1});
    Affine inverse;
    bodyFrame.inverse(inverse);
    return inverse * shapeOwner.worldMatrix();
}

// Box2D welds points closer than half a slop and gives up on flat hulls; weed those out first.
bool fitForBox2d(std::vector<b2Vec2>& points) {
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> kept;
    for (b2Vec2 p : points) {
        bool welded = std::any_of(kept.begin(), kept.end(),
                                  [&](b2Vec2 q) { return b2DistanceSquared(p, q) < weld * weld; });
        if (!welded) kept.push_back(p);
    }
    points = std::move(kept);
    std::vector<Vec2> outline;
    for (b2Vec2 p : points) outline.push_back(fromB2(p));
    // The absolute value lets either winding pass.
    return points.size() >= 3 && std::fabs(signedArea2(outline)) > 4 * weld * weld;
}

// Box2D's category bits: fixtures of static bodies and of moving ones, so that a static-only
// collider can leave the moving ones out of its mask.
constexpr uint16 kMovingCategory = 0x0001;
constexpr uint16 kStaticCategory = 0x0002;

b2Filter filterOn(const b2Body& target, bool staticOnly) {
    b2Filter filter;
    // The category follows the body's type at this moment, so it goes stale when the type changes,
    // until refreshFilter sets it again. A kinematic body counts as moving.
    filter.categoryBits = target.GetType() == b2_staticBody ? kStaticCategory : kMovingCategory;
    // Without this the mask keeps Box2D's default, which accepts every category.
    if (staticOnly) filter.maskBits = kStaticCategory;
    return filter;
}

// The circle as its body sees it, scaled with the object.
b2CircleShape circleIn(const ColliderShape& shape, const Affine& toBody) {
    b2CircleShape circle;
    circle.m_p = toB2(toBody.apply(shape.center));
    // At scale (2, 3) a radius of 0.5 becomes 1.5. A length has no sign, so mirroring leaves the
    // radius alone.
    float scale = std::max(toBody.a.length(), toBody.b.length());
    circle.m_radius = std::max(shape.radius * scale, b2_linearSlop);
    return circle;
}

}  // namespace

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    rebuild();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider::setStaticOnly(bool only) {
    staticOnly_ = only;
    refreshFilter();
}

void Collider::refreshFilter() {
    for (b2Fixture* f : fixtures_) f->SetFilterData(filterOn(*f->GetBody(), staticOnly_));
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

bool Collider::overlapsPoint(Vec2 world) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](b2Fixture* f) { return f->TestPoint(toB2(world)); });
}

void Collider::onAttached() {
    id_ = scene().physics().nextColliderId();
    rebuild();
}

void Collider::onReleased() {
    // Fixtures go first: destroying the private body would destroy them too and leave dangling
    // pointers in the list.
    detachFromBody();
    destroyPrivateBody();
    scene().physics().forgetCollider(id_);
}

void Collider::onActivationChanged() {
    rebuild();
}

RigidBody* Collider::findBody() const {
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        // A RigidBody that has no Box2D body at the moment is passed over, and the search goes on
        // upwards.
        RigidBody* body = o->body();
        if (body && body->box2dBody()) return body;
    }
    return nullptr;
}

void Collider::detachFromBody() {
    // An empty list can also mean that each piece of the outline was too small to make a fixture;
    // the link to the body still has to go.
    if (fixtures_.empty()) {
        body_ = nullptr;
        return;
    }
    // A rebuild empties the list before it fills it, so one collider's fixtures share one body and
    // the first can speak for them all.
    b2Body* owner = fixtures_.front()->GetBody();
    for (b2Fixture* f : fixtures_) owner->DestroyFixture(f);
    fixtures_.clear();
    RigidBody* former = body_;
    body_ = nullptr;
    // Null when the fixtures sat on the private body, which is static and has no mass to refresh.
    if (former) former->refreshMass();
}

void Collider::destroyPrivateBody() {
    if (!privateBody_) return;
    scene().physics().world().DestroyBody(privateBody_);
    privateBody_ = nullptr;
}

void Collider::rebuild() {
    detachFromBody();
    if (destroyed() || !isActiveAndEnabled()) {
        destroyPrivateBody();
        return;
    }
    // Looked up afresh on each rebuild, as the object may hang under another parent by now or a
    // body above it may have come or gone.
    body_ = findBody();
    if (body_) {
        destroyPrivateBody();
        createFixtures(*body_->box2dBody(), localToBodyFrame(object(), body_->object()));
        body_->refreshMass();
        return;
    }
    if (!privateBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        privateBody_ = scene().physics().world().CreateBody(&def);
    }
    // Placed before the fixtures are made, so that they enter the broadphase where the object
    // stands.
    teleportPrivateBody();
    createFixtures(*privateBody_, localToBodyFrame(object(), object()));
}

void Collider::rescale() {
    if (!resizeLoneCircle()) rebuild();
}

// A circle on a body changes its radius in place: far cheaper than a new fixture, which a
// blood splash's droplets, each scaled as it starts, would otherwise all need.
bool Collider::resizeLoneCircle() {
    if (fixtures_.size() != 1 || !body_ || privateBody_) return false;
    b2Fixture* fixture = fixtures_.front();
    // The outline comes unscaled, so centre and radius are both worked out from the current scale
    // rather than multiplied onto the old ones, and repeated rescaling does not add up errors.
    ColliderShape shape = describe();
    if (!shape.circle || fixture->GetType() != b2Shape::e_circle) return false;
    *static_cast<b2CircleShape*>(fixture->GetShape()) =
        circleIn(shape, localToBodyFrame(object(), body_->object()));
    b2Body* b = fixture->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());  // its broadphase box follows the radius
    body_->refreshMass();
    return true;
}

void Collider::teleportPrivateBody() {
    if (privateBody_) {
        privateBody_->SetTransform(toB2(object().position()), object().rotation() * kDegToRad);
    }
}

void Collider::createFixtures(b2Body& target, const Affine& toBody) {
    ColliderShape shape = describe();
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = trigger_;
    def.density = 1.0f;
    // A plain pointer back to this collider, so the fixture must not outlive it; onReleased sees
    // to that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = filterOn(target, staticOnly_);

    if (shape.circle) {
        b2CircleShape circle = circleIn(shape, toBody);
        def.shape = &circle;
        // Box2D clones the shape here, so the local one may go out of scope.
        fixtures_.push_back(target.CreateFixture(&def));
        return;
    }
    // Scaled before the split, so that the size checks on each piece see the size Box2D will get.
    for (Vec2& p : shape.points) p = toBody.apply(p);
    // A Box2D polygon is convex and limited in corners, so one outline may become several
    // fixtures.
    for (const auto& piece : convexPieces(std::move(shape.points), b2_maxPolygonVertices)) {
        std::vector<b2Vec2> points;
        for (Vec2 p : piece) points.push_back(toB2(p));
        if (!fitForBox2d(points)) continue;  // too small to matter
        b2PolygonShape polygon;
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        def.shape = &polygon;
        fixtures_.push_back(target.CreateFixture(&def));
    }
}

}  // namespace engine
