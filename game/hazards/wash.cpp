/*
 * Holds a swallowed figure as a template for the wash time and then throws out a new copy. washGo
 * marks the machine as busy: the contact handler sets it, the frame handler counts only while it
 * is set, and tossing out clears it.
 */
#include "game/hazards/wash.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/hazards/swallowing.h"

namespace game {
namespace {

constexpr float kWashTime = 1.5f;
constexpr float kOutHeight = 1.5f;
constexpr float kSideToss = 30000, kUpToss = 20000;

}  // namespace

void wash::onContactBegin(const engine::Contact& contact) {
    // One figure at a time: a second intake would replace the stored template and lose the first
    // figure.
    if (washGo) return;
    if (const engine::Template* swallowed = swallowDraggedFigure(object(), contact)) {
        stickCopy = swallowed;
        washGo = true;
    }
}

void wash::onFrame() {
    if (!washGo) return;
    timer += engine::time().deltaTime;
    if (timer > kWashTime) tossOut();
}

void wash::tossOut() {
    timer = 0;
    float side = static_cast<float>(2 * engine::random().range(0, 1) - 1);
    if (stickCopy) {
        engine::SceneObject& copy = scene().instantiate(
            *stickCopy, object().position() + engine::Vec2{0, kOutHeight}, 0, true);
        // With side at -1 or 1 the force is (-30000, 20000) or (30000, 20000), about 34 degrees
        // above the horizontal.
        throwOut(copy, {side * kSideToss, kUpToss}, stickCopy, clipDeath);
    }
    if (engine::SoundSource* rumble = aSource.get()) rumble->play();
    washGo = false;
}

void wash::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "aSource", aSource);
    show(v, "clipDeath", clipDeath);
    show(v, "washGo", washGo);
    show(v, "timer", timer);
    show(v, "stickCopy", stickCopy);
}

}  // namespace game
