/*
 * Runs the Box2D world for a scene and carries results between it and the scene objects. A step
 * builds waiting joints, applies pending moves, lets Box2D solve, writes the new poses back, moves
 * the particles and last calls the listeners. Contacts are only noted down while Box2D runs, and
 * the callbacks go out after it, when game code may change the world again. Ignored pairs, impacts
 * and spatial queries work on the same fixtures, each of which leads back to its collider. Changes
 * made to objects from code come in through objectChanged, which moves or rebuilds what hangs
 * below them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Each fixture in this world must carry its Collider in the user data: the callers use the result
// without a null check.
Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// The smaller id goes into the high half, so both orders give one key: (7, 3) and (3, 7) both
// become 3 * 2^32 + 7. Keys stay distinct only while ids fit in 32 bits.
uint64_t pairKey(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    return a << 32 ^ b;
}

int hierarchyDepth(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

bool objectWants(const SceneObject& o, uint32_t bits) {
    return (o.callbackUnion() & bits) != 0;
}

// A collider may sit on a child of the object that holds its body, and then both objects can
// listen. This must look at the same objects as forListeners, or events would be dropped before
// they are made.
bool sideWants(const Collider& c, uint32_t bits) {
    if (objectWants(c.object(), bits)) return true;
    RigidBody* body = c.attachedBody();
    return body && &body->object() != &c.object() && objectWants(body->object(), bits);
}

// Calls fn on every live, enabled component of the collider's object and of its body's object
// that listens for the given callbacks.
template <class Fn>
void forListeners(Collider& c, uint32_t bits, Fn fn) {
    SceneObject* targets[2] = {&c.object(), nullptr};
    if (RigidBody* body = c.attachedBody(); body && &body->object() != &c.object()) {
        targets[1] = &body->object();
    }
    for (SceneObject* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        auto& comps = target->components();
        // Indexed, with the size read anew each round, because a callback may add components and
        // so move the vector's storage.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* comp = comps[i].get();
            if (!(comp->callbacks() & bits) || !comp->isActiveAndEnabled()) continue;
            if (c.destroyed()) return;
            fn(*comp);
        }
    }
}

uint32_t eventBit(bool trigger, bool persist) {
    if (trigger) return persist ? kCallTriggerPersist : kCallTrigger;
    return persist ? kCallContactPersist : kCallContact;
}

// The same contact seen from the other collider. Directions and velocities change sides, while the
// points and their separations are the same from both.
Contact mirrored(const Contact& c) {
    Contact m = c;
    std::swap(m.collider, m.otherCollider);
    m.otherObject = &m.otherCollider->object();
    m.otherBody = m.otherCollider->attachedBody();
    m.normal = -c.normal;
    m.relativeVelocity = -c.relativeVelocity;
    std::swap(m.velocity, m.otherVelocity);
    return m;
}

// How fast the two bodies close on each other at the contact's first point, along its normal.
float closingSpeed(b2Contact& contact, const b2WorldManifold& wm) {
    b2Body* a = contact.GetFixtureA()->GetBody();
    b2Body* b = contact.GetFixtureB()->GetBody();
    b2Vec2 p = wm.points[0];
    b2Vec2 va = a->GetLinearVelocityFromWorldPoint(p), vb = b->GetLinearVelocityFromWorldPoint(p);
    // Positive while the bodies approach: A at (3, 0) and B at (-2, 0) with normal (1, 0) give 5.
    // Bodies moving apart give a negative speed.
    return b2Dot(va - vb, wm.normal);  // the normal points from A to B
}

}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity) : world_(toB2(gravity)) {
    world_.SetContinuousPhysics(false);  // sweep_ does it for the bodies that need it
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetDestructionListener(this);
    b2BodyDef def;
    // A default body definition is static and sits at the origin, so joints with no connected body
    // can use this one as their fixed end.
    ground_ = world_.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_.GetGravity());
}
void PhysicsWorld::setGravity(Vec2 g) {
    world_.SetGravity(toB2(g));
}

void PhysicsWorld::addBody(RigidBody& body) {
    bodies_.push_back(&body);
    bodiesNeedSorting_ = true;
}

void PhysicsWorld::removeBody(RigidBody& body) {
    // Erasing keeps the order of the rest, so the parents-first sorting still holds and no new
    // sort is needed.
    std::erase(bodies_, &body);
}

void PhysicsWorld::addParticle(Particle& particle) {
    particles_.push_back(&particle);
}

void PhysicsWorld::removeParticle(Particle& particle) {
    std::erase(particles_, &particle);
}

void PhysicsWorld::addJoint(Joint& joint) {
    joints_.push_back(&joint);
}
void PhysicsWorld::removeJoint(Joint& joint) {
    std::erase(joints_, &joint);
}

void PhysicsWorld::step(float dt) {
    buildPendingJoints();
    for (RigidBody* b : bodies_) b->applyPendingMove(dt);
    // Cleared before the solver runs, since BeginContact fills it during world_.Step and
    // collectPersists reads it afterwards.
    begunThisStep_.clear();
    auto start = std::chrono::steady_clock::now();
    sweep_.begin(world_, dt);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    sweep_.end(world_);
    stepsThisPhase_++;
    // Counted before the poses are written back, so that bodies and particles stamp their motion
    // with this step's number; Particle::movedLastStep compares its stamp with this count.
    stepCount_++;
    writeBack();
    resting_.afterStep(world_, bodies_, dt);
    Particle::stepAll(particles_, world_, dt);
    // The time covers the sweep, the solver, the write-back and the particles, but not the
    // listeners' own work, which starts below.
    steppingMs_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Persists are gathered before any callback runs, because a callback may destroy bodies and
    // with them the contacts in the list being walked.
    collectPersists();
    dispatch();
}

void PhysicsWorld::endPhase() {
    if (stepsThisPhase_ == 0) return;  // a move waits for a phase that steps
    stepsThisPhase_ = 0;
    for (RigidBody* b : bodies_) b->clearPendingMove();
}

void PhysicsWorld::buildPendingJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->buildIfPending();
}

void PhysicsWorld::writeBack() {
    if (bodiesNeedSorting_) {
        // Parents first, so a child's write-back sees its parent's new place.
        std::stable_sort(bodies_.begin(), bodies_.end(), [](RigidBody* a, RigidBody* b) {
            return hierarchyDepth(a->object()) < hierarchyDepth(b->object());
        });
        bodiesNeedSorting_ = false;
    }
    for (RigidBody* rb : bodies_) {
        b2Body* b = rb->box2dBody();
        // Sleeping and static bodies have not been moved by the step, so their objects already
        // hold the right place.
        if (b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody) {
            rb->writeBackToObject();
            rb->recordPose(stepCount_);
        }
    }
}

// listenerRemoved must later get the same callbacks value, or persistListeners_ drifts and
// collectPersists either walks the contacts for nobody or skips them while someone listens.
void PhysicsWorld::listenerAdded(uint32_t callbacks) {
    ++listeners_;
    if (callbacks & kCallPersists) ++persistListeners_;
}

void PhysicsWorld::listenerRemoved(uint32_t callbacks) {
    --listeners_;
    if (callbacks & kCallPersists) --persistListeners_;
}

// One interested side is enough to make the event; forListeners later picks out who gets it. A
// sensor on either side makes the pair a trigger.
bool PhysicsWorld::wantsEvents(b2Fixture* a, b2Fixture* b, bool persist) const {
    uint32_t bits = eventBit(a->IsSensor() || b->IsSensor(), persist);
    return sideWants(*colliderOf(a), bits) || sideWants(*colliderOf(b), bits);
}

// The event is written from A's point of view; dispatch mirrors it for B. A begin is made inside
// the Box2D step before the solver runs, so it holds the velocities of the approach, while a
// persist holds those left after solving.
PhysicsWorld::PendingEvent PhysicsWorld::makeEvent(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    PendingEvent e{a, b, fa->IsSensor() || fb->IsSensor(), begin, {}};
    // Box2D computes no contact points for sensors, so there is nothing to fill in.
    if (e.trigger) return e;
    Contact& c = e.contact;
    c.collider = a;
    c.otherCollider = b;
    c.otherObject = &b->object();
    c.otherBody = b->attachedBody();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    c.normal = -fromB2(wm.normal);  // Box2D's normal points from A to B
    c.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < c.pointCount; ++i) {
        c.points[i] = {fromB2(wm.points[i]), wm.separations[i]};
    }
    b2Vec2 va = fa->GetBody()->GetLinearVelocity();
    b2Vec2 vb = fb->GetBody()->GetLinearVelocity();
    c.relativeVelocity = fromB2(va - vb);
    c.velocity = fromB2(va);
    c.otherVelocity = fromB2(vb);
    return e;
}

void PhysicsWorld::recordImpact(b2Contact& contact) {
    if (contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor()) return;
    if (contact.GetManifold()->pointCount == 0) return;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    float speed = closingSpeed(contact, wm);
    if (speed < kImpactSpeed) return;
    Impact hit{colliderOf(contact.GetFixtureA()), colliderOf(contact.GetFixtureB()),
               fromB2(wm.points[0]), speed};
    // The list keeps the hardest hits until takeImpacts empties it, which may span several steps.
    // Once full, a hit at 6 replaces a softest one at 4, while another at 4 is dropped.
    if (impacts_.size() < kImpactsKept) {
        impacts_.push_back(hit);
        return;
    }
    auto softest =
        std::min_element(impacts_.begin(), impacts_.end(),
                         [](const Impact& x, const Impact& y) { return x.speed < y.speed; });
    if (softest->speed < speed) *softest = hit;
}

std::vector<Impact> PhysicsWorld::takeImpacts() {
    std::vector<Impact> taken;
    // Swapping leaves impacts_ empty, so an impact is handed out once; the hardest comes first.
    taken.swap(impacts_);
    std::sort(taken.begin(), taken.end(),
              [](const Impact& x, const Impact& y) { return x.speed > y.speed; });
    return taken;
}

// Box2D is locked while it calls this, so the contact is only recorded. Impacts come before the
// listener check and are kept even when nobody listens.
void PhysicsWorld::BeginContact(b2Contact* contact) {
    recordImpact(*contact);
    if (listeners_ == 0 || !wantsEvents(contact->GetFixtureA(), contact->GetFixtureB(), false))
        return;
    events_.push_back(makeEvent(contact, true));
    begunThisStep_.insert(contact);
}

void PhysicsWorld::collectPersists() {
    if (persistListeners_ == 0) return;
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !wantsEvents(c->GetFixtureA(), c->GetFixtureB(), true)) continue;
        // A contact whose begin was reported persists from the next step on. One whose begin
        // nobody wanted is not in the set and may persist from its first step.
        if (!begunThisStep_.empty() && begunThisStep_.count(c)) continue;
        events_.push_back(makeEvent(c, false));
    }
}

void PhysicsWorld::dispatch() {
    std::vector<PendingEvent> events;
    // Taken out first, so that events added while callbacks run wait for the next dispatch and do
    // not disturb this loop.
    events.swap(events_);
    // Begins of the step come before its persists.
    std::stable_partition(events.begin(), events.end(),
                          [](const PendingEvent& e) { return e.begin; });
    for (PendingEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // An earlier callback may have destroyed either collider; the event then ends for both
            // sides.
            if (!self || !other) break;
            uint32_t bit = eventBit(e.trigger, !e.begin);
            if (e.trigger) {
                forListeners(*self, bit, [&](Component& comp) {
                    if (!other->destroyed())
                        e.begin ? comp.onTriggerBegin(*other) : comp.onTriggerPersist(*other);
                });
                continue;
            }
            Contact view = side == 0 ? e.contact : mirrored(e.contact);
            forListeners(*self, bit, [&](Component& comp) {
                if (!other->destroyed())
                    e.begin ? comp.onContactBegin(view) : comp.onContactPersist(view);
            });
        }
    }
}

// The fixtures' own filter data decides first, and the ignored pairs can only forbid more. Box2D
// remembers the answer for an existing contact until it is refiltered.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (ignoredPairs_.empty()) return true;
    return !ignoredPairs_.count(pairKey(colliderOf(a)->colliderId(), colliderOf(b)->colliderId()));
}

// Box2D calls this for joints that go down with a body, not for those ended through DestroyJoint.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    for (Joint* j : joints_) {
        if (j->box2dJoint() == joint) j->lost();
    }
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    uint64_t ia = a.colliderId(), ib = b.colliderId();
    uint64_t key = pairKey(ia, ib);
    // The set answers the filter quickly, and the lists let forgetCollider find a collider's
    // pairs. Ignoring 4 and 9 adds one key, 9 to the list of 4 and 4 to the list of 9. A repeated
    // call inserts nothing, so the lists get no duplicates.
    if (ignore && ignoredPairs_.insert(key).second) {
        ignoredWith_[ia].push_back(ib);
        if (ia != ib) ignoredWith_[ib].push_back(ia);
    } else if (!ignore && ignoredPairs_.erase(key)) {
        dropPartner(ia, ib);
        dropPartner(ib, ia);
    }
    // Contacts that already exist are filtered again at the next step; without this, touching
    // colliders would go on as before.
    refilter(a);
    refilter(b);
}

void PhysicsWorld::dropPartner(uint64_t collider, uint64_t partner) {
    auto it = ignoredWith_.find(collider);
    if (it == ignoredWith_.end()) return;
    std::erase(it->second, partner);
    if (it->second.empty()) ignoredWith_.erase(it);
}

void PhysicsWorld::forgetCollider(uint64_t collider) {
    auto it = ignoredWith_.find(collider);
    if (it == ignoredWith_.end()) return;
    // Moved out before the entry is erased, as the loop below still needs the partners while
    // dropPartner changes the map.
    std::vector<uint64_t> partners = std::move(it->second);
    ignoredWith_.erase(it);
    for (uint64_t partner : partners) {
        ignoredPairs_.erase(pairKey(collider, partner));
        if (partner != collider) dropPartner(partner, collider);
    }
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
    return ignoredPairs_.count(pairKey(a.colliderId(), b.colliderId())) != 0;
}

void PhysicsWorld::refilter(Collider& collider) {
    for (b2Fixture* f : collider.fixtures()) f->Refilter();
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius) {
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        std::vector<Collider*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (overlaps(*f)) found.push_back(colliderOf(f));
            return true;
        }
        // A shape lies within its box, so a box wholly inside or outside the circle settles it;
        // only the shapes on the rim need the exact test. A blast's circle holds hundreds.
        bool overlaps(const b2Fixture& f) const {
            const b2AABB& box = f.GetAABB(0);
            b2Vec2 c = circle.m_p;
            float r2 = circle.m_radius * circle.m_radius;
            // With radius 5 around (0, 0), a box from (1, 1) to (3, 3) has its farthest corner at
            // squared distance 18, within 25, and counts at once. A box from (3, 3) to (6, 6)
            // starts inside at 18 but ends at 72, so its shape is tested exactly.
            b2Vec2 nearest = b2Clamp(c, box.lowerBound, box.upperBound);
            if (b2DistanceSquared(nearest, c) > r2) return false;
            b2Vec2 farthest(c.x < box.GetCenter().x ? box.upperBound.x : box.lowerBound.x,
                            c.y < box.GetCenter().y ? box.upperBound.y : box.lowerBound.y);
            if (b2DistanceSquared(farthest, c) <= r2) return true;
            b2Transform identity;
            identity.SetIdentity();
            return b2TestOverlap(&circle, 0, f.GetShape(), 0, identity,
                                 f.GetBody()->GetTransform());
        }
    } query;
    query.circle.m_p = toB2(center);
    query.circle.m_radius = radius;
    b2AABB box{toB2(center - Vec2{radius, radius}), toB2(center + Vec2{radius, radius})};
    world_.QueryAABB(&query, box);
    auto& found = query.found;
    // A collider with several fixtures is found several times. Sorting by id brings the repeats
    // together for unique and makes the order independent of Box2D's tree.
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->colliderId() < b->colliderId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Collider* PhysicsWorld::colliderAt(Vec2 point) {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f->IsSensor() || !f->TestPoint(point)) return true;
            Collider* c = colliderOf(f);
            if (!c->pickable()) return true;
            // Nearest to the camera wins (smaller depth), then the newest.
            if (!best || c->object().depth() < best->object().depth() ||
                (c->object().depth() == best->object().depth() &&
                 c->colliderId() > best->colliderId()))
                best = c;
            return true;
        }
    } query;
    query.point = toB2(point);
    // The tiny box only gathers candidates; TestPoint decides on the exact point. The result is
    // null when nothing pickable is there.
    b2AABB box{toB2(point - Vec2{0.001f, 0.001f}), toB2(point + Vec2{0.001f, 0.001f})};
    world_.QueryAABB(&query, box);
    return query.best;
}

void PhysicsWorld::objectChanged(SceneObject& object, TransformChange change) {
    if (change == TransformChange::Reparented) bodiesNeedSorting_ = true;
    walkChanged(object, false, change);
}

// bodyOnPath says that a body at or above this object, within the changed subtree, has been
// teleported and took its fixtures along. Moving a crate with a body thus leaves a child's
// collider alone, but moving just that child shifts the collider against the body above, so it is
// rebuilt.
void PhysicsWorld::walkChanged(SceneObject& o, bool bodyOnPath, TransformChange change) {
    if (o.destroyed()) return;
    if (Particle* p = o.particle()) p->jumped();
    RigidBody* own = o.body();
    if (own && own->box2dBody()) {
        own->teleportToObject();
        bodyOnPath = true;
    }
    for (const auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || c->destroyed()) continue;
        if (change == TransformChange::Rescaled)
            c->rescale();
        else if (change != TransformChange::Moved)
            c->rebuild();
        else if (c->hasPrivateBody())
            c->teleportPrivateBody();
        else if (!bodyOnPath)
            c->rebuild();  // its body sits above the moved object
    }
    for (SceneObject* child : o.children()) walkChanged(*child, bodyOnPath, change);
}

}  // namespace engine
