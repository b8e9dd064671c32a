/*
 * Looks up the roller's body once at the start, then sets its spin again in every physics step.
 */
#include "game/hazards/traka.h"

#include "engine/scene/FieldVisitor.h"

namespace game {

void traka::onStart() {
    rig = object().body();
}

void traka::onPhysicsStep() {
    if (engine::RigidBody* body = rig.get()) body->setAngularVelocity(kSpin);
}

void traka::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "rig", rig);
}

}  // namespace game
