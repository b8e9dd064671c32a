/*
 * Steers a flying missile's nose in the physics step, and flickers its flame and drops smoke puffs
 * once a frame. Both callbacks ask flying first, so they stop together when the missile's sprite
 * is switched off.
 */
#include "game/devices/MissileTrail.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

constexpr float kPuffEvery = 0.035f;
// Slower than this the missile tumbles like any dropped thing.
constexpr float kSteerSpeed = 3;

}  // namespace

bool MissileTrail::flying() const {
    // The blast hides the missile.
    auto* look = object().getComponent<engine::SpriteRenderer>();
    // A missile without a sprite renderer counts as not flying.
    return look && look->enabled();
}

void MissileTrail::onPhysicsStep() {
    engine::RigidBody* body = object().body();
    if (!body || !flying()) return;
    engine::Vec2 v = body->velocity();
    if (v.length() < kSteerSpeed) return;
    // Assumes a picture whose nose points along +x: a velocity of (3, 3) turns it to 45 degrees.
    body->moveRotation(std::atan2(v.y, v.x) * engine::kRadToDeg);
}

void MissileTrail::onFrame() {
    engine::SceneObject* fire = flame.get();
    if (!flying()) {
        if (fire) fire->setActive(false);
        return;
    }
    if (fire) {
        float flicker = engine::random().range(0.75f, 1.25f);
        fire->setLocalScale({flicker, engine::random().range(0.85f, 1.15f)});
    }
    sincePuff += engine::time().deltaTime;
    if (!puff || sincePuff < kPuffEvery) return;
    // Starting from zero allows at most one puff a frame; at 60 frames a second that means one
    // every third frame.
    sincePuff = 0;
    // From the tail, just behind the flame.
    engine::Vec2 tail = object().position() - object().right() * 0.55f;
    scene().instantiate(*puff, tail, engine::random().range(0.0f, 360.0f), true);
}

void MissileTrail::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "flame", flame);
}

}  // namespace game
