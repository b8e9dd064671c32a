#include "game/core/blood.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Inspect.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"

namespace game {
namespace {

constexpr float kLifetime = 2.0f;
constexpr float kMinSize = 0.2f, kMaxSize = 0.5f;
constexpr float kPush = 150.0f;
constexpr float kBurstRadius = 0.25f;  // about the droplets' spread before they burst

void gatherColliders(engine::SceneObject& o, std::vector<engine::Ref<engine::Collider>>& out) {
    for (engine::Collider* c : o.getComponents<engine::Collider>()) out.emplace_back(c);
    for (engine::SceneObject* child : o.children()) gatherColliders(*child, out);
}

bool isOneOf(const engine::Collider& c, const std::vector<engine::Ref<engine::Collider>>& list) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &c; });
}

// Something that moves can bleed; the floor and the walls only catch the blood.
bool canBleed(const engine::Collider& c) {
    const engine::RigidBody* body = c.attachedBody();
    return !c.isTrigger() && body && body->bodyType() != engine::BodyType::Static;
}

}  // namespace

void blood::onStart() {
    childrens.clear();
    gatherColliders(object(), childrens);
    passThroughWhatBleeds();
    engine::Random& rng = engine::random();
    for (const auto& droplet : childrens) {
        scale = rng.range(kMinSize, kMaxSize);
        float fx = rng.range(-kPush, kPush);
        float fy = rng.range(-kPush, kPush);
        if (!droplet) continue;
        droplet->object().setLocalScale({scale, scale});
        if (engine::RigidBody* body = droplet->object().body()) body->addForce({fx, fy});
    }
}

// The droplets burst out of what bleeds, so they leave it instead of shoving it aside.
void blood::passThroughWhatBleeds() {
    auto& physics = scene().physics();
    for (engine::Collider* source : physics.overlapCircle(object().position(), kBurstRadius)) {
        if (!canBleed(*source) || isOneOf(*source, childrens)) continue;
        for (const auto& droplet : childrens)
            if (droplet) physics.ignoreCollision(*droplet, *source);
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
