/*
 * Gives a puff one random size at its start, then ages it each frame: it moves up, fades in
 * proportion to its age and is destroyed once past kLifetime. At 1 s it is half transparent.
 */
#include "game/hazards/bureDim.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

constexpr float kLifetime = 2;
constexpr float kMinSize = 0.25f, kMaxSize = 0.6f;
constexpr float kRisePerFrame = 0.01f;

}  // namespace

void bureDim::onStart() {
    scale = engine::random().range(kMinSize, kMaxSize);
    object().setLocalScale({scale, scale});
}

void bureDim::onFrame() {
    timerCount += engine::time().deltaTime;
    if (timerCount > kLifetime) scene().destroy(object());
    // The step is per frame, not per second: at 60 frames a second the puff climbs about 1.2 in
    // its 2 s.
    object().setPosition(object().position() + engine::Vec2{0, kRisePerFrame});
    // Thins out as it rises, so the puffs melt into the air instead of vanishing.
    if (auto* look = object().getComponent<engine::SpriteRenderer>())
        look->color.a = std::max(0.0f, 1 - timerCount / kLifetime);
}

void bureDim::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "timerCount", timerCount);
}

}  // namespace game
