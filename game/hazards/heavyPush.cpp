/*
 * Scales a force by mass / 80 so that light and heavy bodies gain equal speed: 30000 becomes 750
 * for mass 2, or 375 per unit of mass.
 */
#include "game/hazards/heavyPush.h"

#include "engine/physics/Collider.h"
#include "game/core/stick.h"

namespace game {

void heavyPush(engine::RigidBody& body, engine::Vec2 force) {
    body.addForce(force * (body.mass() / kHeavyPushMass));
}

void heavyPush(stick& figure, engine::Vec2 force) {
    for (auto& c : figure.childrens) {
        engine::RigidBody* body = c ? c->attachedBody() : nullptr;
        if (body) heavyPush(*body, force);
    }
}

}  // namespace game
