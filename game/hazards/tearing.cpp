/*
 * Takes a figure's hinges away part by part, with the optional push, blood and cry chosen by the
 * Tearing passed in. The figure's joint flag decides whether anything happens, and clearing it at
 * the end makes the tearing a one-time event.
 */
#include "game/hazards/tearing.h"

#include "engine/core/Random.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr float kPartPush = 1000;

// Biased to the left and never down: i from -2 to 1, j from 0 to 2.
engine::Vec2 randomPush() {
    float i = static_cast<float>(engine::random().range(-2, 1));
    float j = static_cast<float>(engine::random().range(0, 2));
    return {kPartPush * i, kPartPush * j};
}

}  // namespace

bool tearApart(stick& figure, const engine::SceneObject& touching, const Tearing& how) {
    if (!figure.joint) return false;
    engine::Scene& scene = figure.scene();
    // A stride of 2 over five parts visits 0, 2 and 4, leaving the hinges of 1 and 3. The stride
    // must be at least 1, or k never advances.
    for (size_t k = 0; k < figure.childrens.size(); k += how.stride) {
        engine::Collider* collider = figure.childrens[k].get();
        if (!collider) continue;
        engine::SceneObject& part = collider->object();
        if (auto* hinge = part.getComponent<engine::HingeJoint>()) scene.destroy(*hinge);
        if (how.push && part.body()) part.body()->addForce(randomPush());
    }
    if (how.blood) scene.instantiate(*how.blood, touching.position(), 0, true);
    if (how.cries) playRandomOf(how.crySource, *how.cries);
    figure.stayOff();
    figure.joint = false;
    figure.timer = true;
    return true;
}

}  // namespace game
