#include "game/devices/Auto.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {

constexpr float kDriveTime = 2;
constexpr engine::Vec2 kPush{2000, 0};

}  // namespace

void Auto::onFrame() {
    if (!go) return;
    timer += engine::time().deltaTime;
    if (timer > kDriveTime) {
        go = false;
        timer = 0;
    }
    // Once a frame, not once a step: the last frame's push still counts.
    if (engine::RigidBody* body = object().body()) body->addForce(kPush);
}

void Auto::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "go", go);
    engine::show(v, "timer", timer);
}

}  // namespace game
