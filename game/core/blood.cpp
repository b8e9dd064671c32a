/*
 * Scatters the particles of a splash once at its start, then counts the frames' time and destroys
 * the whole object. Enabling sets go but leaves timer as it is, so a splash switched off and on
 * again goes on with the time it had left.
 */
#include "game/core/blood.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

constexpr float kLifetime = 2.0f;
constexpr float kMinSize = 0.2f, kMaxSize = 0.5f;
constexpr float kPush = 150.0f;

void gatherDroplets(engine::SceneObject& o, std::vector<engine::Ref<engine::Particle>>& out) {
    for (engine::Particle* p : o.getComponents<engine::Particle>()) out.emplace_back(p);
    for (engine::SceneObject* child : o.children()) gatherDroplets(*child, out);
}

}  // namespace

void blood::onStart() {
    childrens.clear();
    gatherDroplets(object(), childrens);
    engine::Random& rng = engine::random();
    for (const auto& droplet : childrens) {
        // All three numbers are drawn before the check for a lost droplet, so a missing one does
        // not shift the random values of those after it.
        scale = rng.range(kMinSize, kMaxSize);
        float fx = rng.range(-kPush, kPush);
        float fy = rng.range(-kPush, kPush);
        if (!droplet) continue;
        droplet->object().setLocalScale({scale, scale});
        droplet->addForce({fx, fy});
    }
}

void blood::onFrame() {
    if (!go) return;
    timer += engine::time().deltaTime;
    if (timer > kLifetime) scene().destroy(object());
}

void blood::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "timer", timer);
    engine::show(v, "go", go);
    engine::show(v, "childrens", childrens);
}

}  // namespace game
