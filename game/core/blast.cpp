#include "game/core/blast.h"

#include "engine/graphics/InstantReplay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/hazards/bureExplode.h"

namespace game {
namespace {

constexpr float kSlowTimeScale = 0.25f;
// The full push would send a shard or a coin off at hundreds of units a second, and Box2D would
// hold every strong blast alike to its own limit of 2 units a step (100 a second). So a blast
// throws a body at what its push gives it up to kFullThrow units a second; beyond that ever
// less is added, and no throw reaches kTopThrow. A stronger blast still throws farther, and
// nothing goes faster than the closed room holds.
constexpr float kFullThrow = 30;
constexpr float kTopThrow = 90;

float easedThrow(float speed) {
    if (speed <= kFullThrow) return speed;
    float over = (speed - kFullThrow) / (kTopThrow - kFullThrow);
    return kFullThrow + (kTopThrow - kFullThrow) * over / (1 + over);
}

void armBarrel(engine::SceneObject& o, const engine::SceneObject* self) {
    if (&o == self || o.name() != "bure2(Clone)") return;
    if (auto* barrel = o.getComponent<bureExplode>()) barrel->exp = 1;
}

void killStanding(engine::SceneObject& part, const engine::Template* blood) {
    stick* figure = standingFigure(figureByParentName(part));
    if (!figure) return;
    figure->health = 0;
    figure->stayOff();
    if (blood) part.scene().instantiate(*blood, part.position(), 0, true);
}

// The push over the coming step that gives the body its eased throw.
float pushFor(const engine::RigidBody& body, float push) {
    float step = engine::time().fixedDeltaTime;
    if (step <= 0 || body.mass() <= 0) return push;
    return easedThrow(push * step / body.mass()) * body.mass() / step;
}

void hit(engine::Collider& collider, const BlastValues& v) {
    engine::SceneObject& o = collider.object();
    if (o.name() == "blood(Clone)") return;
    armBarrel(o, v.self);
    engine::RigidBody* body = o.body();
    if (!body) return;
    killStanding(o, v.blood);
    body->addForce((body->position() - v.centre).normalized() * pushFor(*body, v.push));
}

engine::SceneObject* showExplosion(const BlastValues& v) {
    if (!v.explosion) return nullptr;
    engine::SceneObject& effect = engine::scene().instantiate(*v.explosion, v.centre, 0, false);
    if (v.explosionScale) effect.setLocalScale({*v.explosionScale, *v.explosionScale});
    effect.setActive(true);
    return &effect;
}

}  // namespace

void startSlowMotion() {
    engine::Time& t = engine::time();
    t.timeScale = kSlowTimeScale;
    t.fixedDeltaTime = t.timeScale * engine::Time::kNormalStep;
    if (display* hub = display::find()) hub->slowMotionGo = true;
}

engine::SceneObject* blast(const BlastValues& v) {
    std::vector<engine::Collider*> found =
        engine::scene().physics().overlapCircle(v.centre, v.radius);
    if (v.slowMotion) startSlowMotion();
    // Handles, because a killed figure's blood is made while the list is walked.
    std::vector<engine::Ref<engine::Collider>> colliders(found.begin(), found.end());
    for (const auto& ref : colliders) {
        if (engine::Collider* c = ref.get()) hit(*c, v);
    }
    if (v.voice) {
        v.voice->clip = v.clip;
        v.voice->play();
    }
    if (auto* replay = engine::InstantReplay::find(engine::scene())) replay->markHighlight();
    return showExplosion(v);
}

}  // namespace game
