/*
 * Ages a puff each frame and derives its scale and alpha from the share of life used, then
 * destroys its object.
 */
#include "game/devices/SmokePuff.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {

void SmokePuff::onFrame() {
    float dt = engine::time().deltaTime;
    age += dt;
    if (age >= life) {
        scene().destroy(object());
        return;
    }
    // The check above keeps t below 1. With the default values, an age of 0.4 gives t = 0.5, scale
    // 0.575 and alpha 0.35.
    float t = age / life;
    float scale = fromScale + (toScale - fromScale) * t;
    object().setLocalScale({scale, scale});
    object().setPosition(object().position() + drift * dt);
    if (auto* look = object().getComponent<engine::SpriteRenderer>())
        look->color.a = 0.7f * (1 - t);
}

void SmokePuff::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "life", life);
    engine::show(v, "age", age);
}

}  // namespace game
