#include "game/hazards/Plane.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

constexpr float kLift = 0.28f;

bool isSideWall(const engine::SceneObject& o) {
    return o.name() == "Zid2" || o.name() == "Zid3";
}

}  // namespace

void Plane::onCreate() {
    side = 2 * engine::random().range(0, 1) - 1;
    rb = object().body();
    engine::Vec2 scale = object().localScale();
    object().setLocalScale({scale.x * static_cast<float>(side), scale.y});
}

void Plane::face() {
    engine::Vec2 scale = object().localScale();
    object().setLocalScale({std::abs(scale.x) * static_cast<float>(side), scale.y});
}

void Plane::onPhysicsStep() {
    if (engine::RigidBody* body = rb.get())
        body->setVelocity({kSpeed * static_cast<float>(side), kLift - body->velocity().y});
}

void Plane::onContactBegin(const engine::Contact& contact) {
    const engine::SceneObject& wall = *contact.otherObject;
    if (!isSideWall(wall)) return;
    // Turning rebuilds the plane's collider, which begins a new contact with the wall it is
    // leaving; only a wall ahead turns it, or it would turn back and forth against that wall.
    bool ahead = (wall.position().x - object().position().x) * static_cast<float>(side) > 0;
    if (!ahead) return;
    side = -side;
    face();
}

void Plane::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "side", side);
    engine::show(v, "rb", rb);
}

}  // namespace game
