/*
 * Adds up frame time and destroys its own object on the first frame past the lifetime.
 */
#include "game/hazards/teslaEffect.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

constexpr float kLifetime = 0.1f;

}  // namespace

void teslaEffect::onFrame() {
    timer += engine::time().deltaTime;
    if (timer > kLifetime) scene().destroy(object());
}

}  // namespace game
