/*
 * Runs the cannon as a two-state machine switched by topGo. A contact that swallows a figure
 * stores its template and starts the timers; the frame handler then puffs smoke at intervals until
 * the load time has passed; firing creates the copy, pushes it away from the cannon and returns to
 * the idle state.
 */
#include "game/hazards/top.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/stick.h"
#include "game/hazards/swallowing.h"

namespace game {
namespace {

constexpr float kSmokeInterval = 0.4f;
constexpr float kLoadTime = 2;
constexpr engine::Vec2 kSmokeAt{0.8f, 0.1f};
constexpr engine::Vec2 kSmokeSpread{0.25f, 0.15f};
constexpr engine::Vec2 kCopyAt{-1.5f, 0.7f};
constexpr float kBarrelTurn = 10;  // degrees beyond the cannon's own angle
constexpr float kShot = 100000;
constexpr engine::Vec2 kBlastAt{-1.2f, 0.5f};
constexpr float kBlastScale = 2;

}  // namespace

void top::onContactBegin(const engine::Contact& contact) {
    // While loading, further contacts are ignored; otherwise a second figure would overwrite
    // stickCopy and the first would never come out.
    if (topGo) return;
    if (const engine::Template* swallowed = swallowDraggedFigure(object(), contact)) {
        stickCopy = swallowed;
        topGo = true;
    }
}

void top::onFrame() {
    if (!topGo) return;
    float dt = engine::time().deltaTime;
    timerCount += dt;
    // The count restarts from zero, not from the excess, so puffs are at least 0.4 s apart and
    // fall on whole frames.
    if (timerCount > kSmokeInterval) {
        smoke();
        timerCount = 0;
    }
    timer += dt;
    if (timer > kLoadTime) fire();
}

void top::smoke() {
    if (!dim) return;
    engine::Random& rnd = engine::random();
    for (int i = 0; i < 2; ++i) {
        // Each puff lands 0.55 to 1.05 to the right of the cannon's position and between 0.05
        // below and 0.25 above it.
        engine::Vec2 jitter{rnd.range(-kSmokeSpread.x, kSmokeSpread.x),
                            rnd.range(-kSmokeSpread.y, kSmokeSpread.y)};
        scene().instantiate(*dim, object().position() + kSmokeAt + jitter, 0, true);
    }
}

void top::fire() {
    timer = 0;
    if (engine::SoundSource* bang = aSource.get()) {
        bang->clip = clip;
        bang->play();
    }
    engine::Vec2 at = object().position();
    if (stickCopy) {
        // The copy stays inactive until it has been turned into line with the barrel, so it never
        // acts at the unturned place.
        engine::SceneObject& copy = scene().instantiate(*stickCopy, at + kCopyAt, 0, false);
        rotateAround(copy, at, object().rotation() + kBarrelTurn);
        copy.setActive(true);
        // Measured after the turn, so the shot follows the barrel. Normalising removes the
        // distance from the cannon, leaving a push of 100000 at any angle.
        engine::Vec2 out = (copy.position() - at).normalized();
        throwOut(copy, out * kShot, stickCopy, clipDeath);
    }
    if (explosion) {
        engine::SceneObject& blast = scene().instantiate(*explosion, at + kBlastAt, 0, true);
        blast.setLocalScale({kBlastScale, kBlastScale});
    }
    topGo = false;
}

void top::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "aSource", aSource);
    show(v, "clip", clip);
    show(v, "clipDeath", clipDeath);
    show(v, "topGo", topGo);
    show(v, "timer", timer);
    show(v, "timerCount", timerCount);
    show(v, "stickCopy", stickCopy);
    show(v, "dim", dim);
    show(v, "explosion", explosion);
}

}  // namespace game
