#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"
#include "engine/physics/FastBodySweep.h"
#include "engine/physics/RestingIslands.h"

namespace engine {

class SceneObject;
class RigidBody;
class Collider;
class Joint;
class Particle;

// The Box2D world of one scene. Only engine components talk to it directly.
class PhysicsWorld : b2ContactListener, b2ContactFilter, b2DestructionListener {
  public:
    explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld() override;

    b2World& world() { return world_; }
    b2Body* ground() const { return ground_; }
    Vec2 gravity() const;
    void setGravity(Vec2 g);
    int bodyCount() const { return world_.GetBodyCount(); }
    // The rigid bodies of the scene's objects, active or not.
    const std::vector<RigidBody*>& bodies() const { return bodies_; }
    // Steps taken so far; bodies remember which step last moved them.
    uint64_t stepCount() const { return stepCount_; }
    // Milliseconds spent so far in Box2D's steps and writing bodies back, without the game's
    // callbacks.
    double steppingMs() const { return steppingMs_; }

    // One step: joints waiting for their bodies are built, moves are turned into velocities,
    // Box2D steps, bodies are written back, particles move, and contact callbacks are
    // dispatched.
    void step(float dt);
    // The moves of a physics phase last for all its steps; the next phase starts clean.
    void endPhase();

    // Slower touches than this are no impact.
    static constexpr float kImpactSpeed = 1.5f;
    // The hardest impacts kept between two takes.
    static constexpr size_t kImpactsKept = 8;
    // The hardest impacts since the last take, hardest first; forgets them.
    std::vector<Impact> takeImpacts();

    // Colliders (triggers included) overlapping the circle, oldest collider first.
    std::vector<Collider*> overlapCircle(Vec2 center, float radius);
    // The solid, enabled, pickable collider under the point that was created last.
    Collider* colliderAt(Vec2 point);
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    size_t ignoredPairCount() const { return ignoredPairs_.size(); }

    // Engine internals.
    void objectChanged(SceneObject& object, TransformChange change);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addParticle(Particle& particle);
    void removeParticle(Particle& particle);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void refilter(Collider& collider);
    // A collider that is gone takes its ignored pairs with it.
    void forgetCollider(uint64_t collider);
    uint64_t nextColliderId() { return nextColliderId_++; }
    // Components that listen for contacts or triggers; with none, no events are gathered, and
    // persists only while some component listens for persists.
    void listenerAdded(uint32_t callbacks);
    void listenerRemoved(uint32_t callbacks);
    FastBodySweep& fastBodySweep() { return sweep_; }

  private:
    struct PendingEvent {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool begin = false;
        Contact contact;  // from a's side
    };

    void BeginContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    void buildPendingJoints();
    void writeBack();
    void collectPersists();
    void dispatch();
    void walkChanged(SceneObject& object, bool bodyAbove, TransformChange change);
    PendingEvent makeEvent(b2Contact* contact, bool begin);
    void recordImpact(b2Contact& contact);
    bool wantsEvents(b2Fixture* a, b2Fixture* b, bool persist) const;
    void dropPartner(uint64_t collider, uint64_t partner);

    b2World world_;
    b2Body* ground_ = nullptr;
    std::vector<RigidBody*> bodies_;
    std::vector<Particle*> particles_;
    bool bodiesNeedSorting_ = false;
    std::vector<Joint*> joints_;
    std::vector<PendingEvent> events_;
    std::vector<Impact> impacts_;
    std::unordered_set<b2Contact*> begunThisStep_;
    std::unordered_set<uint64_t> ignoredPairs_;
    std::unordered_map<uint64_t, std::vector<uint64_t>> ignoredWith_;  // each side's partners
    uint64_t nextColliderId_ = 1;
    int stepsThisPhase_ = 0;
    uint64_t stepCount_ = 0;
    double steppingMs_ = 0;
    int listeners_ = 0;
    int persistListeners_ = 0;
    FastBodySweep sweep_{*this};
    RestingIslands resting_;
};

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
