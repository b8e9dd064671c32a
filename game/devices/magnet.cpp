/*
 * Each frame first settles whether the magnet hangs or moves, then pulls if it is switched on. A
 * Static body is not moved by forces, which keeps it in place out of the hand.
 */
#include "game/devices/magnet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/stickPress.h"

namespace game {

void magnet::onFrame() {
    hangUnlessHeld();
    if (magnetOn) pull();
}

void magnet::hangUnlessHeld() {
    engine::RigidBody* body = object().body();
    if (!body) return;
    auto wanted =
        stickPress::isHeld(object()) ? engine::BodyType::Dynamic : engine::BodyType::Static;
    // Written only on a change, not every frame.
    if (body->bodyType() != wanted) body->setBodyType(wanted);
}

void magnet::pull() {
    // A body 3 to the right and 4 below gets (-0.6, 0.8) * 80 = (-48, 64).
    engine::Vec2 centre = object().position();
    for (engine::Collider* c : scene().physics().overlapCircle(centre, kReach)) {
        engine::SceneObject& other = c->object();
        if (other.name() == "blood(Clone)") continue;
        // Once per collider, so a body of several colliders feels it more than once.
        if (engine::RigidBody* body = other.body())
            body->addForce((centre - body->position()).normalized() * kPull);
    }
}

void magnet::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "magnetOn", magnetOn);
}

}  // namespace game
