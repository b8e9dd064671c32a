/*
 * Runs a figure from its root: it stands until stayOff, brought about by health reaching 0, by
 * tearing or by a direct call, and nothing here makes it stand again. Motors, frozen parts, the
 * torso and zombie sprites are all found by their index in childrens, so its order must match the
 * constants. deleteJoints drops the figure, breaks it up and starts the countdown that destroys
 * it. onFrame advances that countdown, then the dying sequence, then places the bar.
 */
#include "game/core/stick.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {
namespace {

constexpr float kRemovalDelay = 2.0f;
constexpr float kDyingTick = 1.0f;
constexpr int kDyingDamage = 2;
constexpr int kDyingTicks = 4;
constexpr int kFullHealth = 10;
// Full health of 10 gives a bar scale of 1.75. Damage shrinks the bar by 1/5.7, about 0.175 a
// point, so the two constants must be changed together.
constexpr float kBarPerPoint = 0.175f;
constexpr float kBarShrinkDivisor = -5.7f;
// How fast the torso of a figure that dies starts to sag, in degrees a second.
constexpr float kSag = 30.0f;
constexpr size_t kTorso = 1;

void scaleBarX(engine::SceneObject* bar, float x) {
    if (bar) bar->setLocalScale({x, bar->localScale().y});
}

}  // namespace

stick::stick() = default;

engine::SceneObject* stick::part(size_t index) const {
    if (index >= childrens.size()) return nullptr;
    engine::Collider* c = childrens[index].get();
    return c ? &c->object() : nullptr;
}

void stick::onStart() {
    // Must be read before keepBarUpright first moves the bar, since that changes its local
    // position whenever the head is turned.
    if (engine::SceneObject* bar = healthBar.get()) barAbove_ = bar->localPosition();
    auto& physics = scene().physics();
    for (const auto& a : childrens) {
        for (const auto& b : childrens) {
            // Stops the figure's own parts from colliding with each other; empty entries are
            // skipped.
            if (a && b) physics.ignoreCollision(*a, *b);
        }
    }
}

void stick::stayOff() {
    // Several paths can call this for one fall; the early return keeps sag from turning the torso
    // again.
    if (!stay) return;
    health = 0;
    stay = false;
    if (engine::SceneObject* bar = healthBar.get()) bar->setActive(false);
    for (int i : kMotorParts) {
        engine::SceneObject* p = part(static_cast<size_t>(i));
        auto* hinge = p ? p->getComponent<engine::HingeJoint>() : nullptr;
        if (hinge) hinge->setUseMotor(false);
    }
    for (int i : kFrozenParts) {
        engine::SceneObject* p = part(static_cast<size_t>(i));
        if (p && p->body()) p->body()->setFreezeRotation(false);
    }
    sag();
}

// Limp on straight legs a figure could stay balanced, standing dead: it sags the way it leans
// (clockwise if it stands straight), so that it collapses.
void stick::sag() {
    engine::SceneObject* torso = part(kTorso);
    engine::RigidBody* body = torso ? torso->body() : nullptr;
    if (!body) return;
    float lean = engine::normalizeAngle(torso->rotation());
    // A lean of 5 degrees gives +30; a lean of -5 or exactly 0 gives -30.
    body->setAngularVelocity(lean > 0 ? kSag : -kSag);
}

void stick::deleteJoints() {
    // Goes first, while the hinges still exist for it to switch their motors off.
    stayOff();
    for (size_t i = 0; i < childrens.size(); ++i) {
        engine::SceneObject* p = part(i);
        auto* hinge = p ? p->getComponent<engine::HingeJoint>() : nullptr;
        if (hinge) scene().destroy(*hinge);
    }
    joint = false;
    timer = true;
}

void stick::minusHealth(int minus) {
    health -= minus;
    if (engine::SceneObject* bar = healthBar.get()) {
        scaleBarX(bar, bar->localScale().x + static_cast<float>(minus) / kBarShrinkDivisor);
    }
    // With 3 health, a hit of 5 leaves -2; stayOff then hides the bar and puts health back to 0 if
    // the figure was standing.
    if (health <= 0) stayOff();
}

void stick::minusHealthWithSound(int minus) {
    minusHealth(minus);
    cry();
}

void stick::cry() {
    display* hub = display::find();
    auto* voice = object().getComponent<engine::SoundSource>();
    if (!hub || !voice || hub->stickDead.size() < 2) return;
    voice->clip = hub->stickDead[static_cast<size_t>(engine::random().range(0, 1))];
    voice->play();
}

void stick::createKrv(engine::Vec2 pos) {
    display* hub = display::find();
    if (hub && hub->krvObject) scene().instantiate(*hub->krvObject, pos, 0, true);
}

void stick::addHealth(int points) {
    // Health of 8 plus 5 is capped at 10 and the bar set to 1.75. The bar is computed afresh from
    // health here, while minusHealth subtracts from its present scale.
    health = std::min(health + points, kFullHealth);
    scaleBarX(healthBar.get(), static_cast<float>(health) * kBarPerPoint);
}

void stick::changeZombie1() {
    if (display* hub = display::find()) changeZombie(hub->zombie1Real, 1);
}
void stick::changeZombie2() {
    if (display* hub = display::find()) changeZombie(hub->zombie2Real, 2);
}
void stick::changeZombie3() {
    if (display* hub = display::find()) changeZombie(hub->zombie3Real, 3);
}

void stick::changeZombie(const engine::Ref<engine::SceneObject>& model, int skin) {
    engine::SceneObject* m = model.get();
    stick* look = m ? m->getComponent<stick>() : nullptr;
    if (!look) return;
    for (size_t i = 0; i < childrens.size(); ++i) {
        engine::SceneObject* mine = part(i);
        engine::SceneObject* theirs = look->part(i);
        auto* to = mine ? mine->getComponent<engine::SpriteRenderer>() : nullptr;
        auto* from = theirs ? theirs->getComponent<engine::SpriteRenderer>() : nullptr;
        // Sprites are copied by index, so the model must list its parts in the same order as this
        // figure. Joints, bodies and health stay as they are.
        if (to && from) to->sprite = from->sprite;
    }
    stickSkin = skin;
}

void stick::onFrame() {
    runRemovalCountdown();
    runDyingSequence();
    keepBarUpright();
}

// The bar hangs on the head but does not turn with it: it floats upright above the head
// whichever way the head lies, so it never points sideways or down into the floor.
void stick::keepBarUpright() {
    engine::SceneObject* bar = healthBar.get();
    engine::SceneObject* head = bar ? bar->parent() : nullptr;
    if (!head || !bar->activeInHierarchy()) return;
    bar->setPosition(head->position() + barAbove_);
    bar->setRotation(0);
}

void stick::runRemovalCountdown() {
    if (!timer) return;
    timerCount += engine::time().deltaTime;
    if (timerCount > kRemovalDelay) scene().destroy(object());
}

// A tick comes after just over a second and takes 2 health, four ticks in all: 10 goes to 8, 6, 4,
// 2, the figure lives on and deathing can be set again. One with 3 goes to 1, then falls on the
// second tick, and the stay test ends the sequence.
void stick::runDyingSequence() {
    if (!deathing || !stay) return;
    deathingTimer += engine::time().deltaTime;
    if (deathingTimer <= kDyingTick) return;
    deathingTimer = 0;
    ++deathingCount;
    minusHealth(kDyingDamage);
    cry();
    if (health <= 0) stayOff();
    if (deathingCount >= kDyingTicks) {
        deathingTimer = 0;
        deathingCount = 0;
        deathing = false;
    }
}

void stick::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "childrens", childrens);
    show(v, "myCopy", myCopy);
    show(v, "healthBar", healthBar);
    show(v, "health", health);
    show(v, "joint", joint);
    show(v, "stay", stay);
    show(v, "stickSkin", stickSkin);
    show(v, "deathing", deathing);
    show(v, "deathingTimer", deathingTimer);
    show(v, "deathingCount", deathingCount);
    show(v, "naocare", naocare);
    show(v, "mask", mask);
    show(v, "beard", beard);
    show(v, "kravata", kravata);
    show(v, "timer", timer);
    show(v, "timerCount", timerCount);
}

}  // namespace game
