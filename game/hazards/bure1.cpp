/*
 * Releases smoke in pairs from a frame timer, and separately kills a standing figure, found by its
 * parent's name, when a part of it enters the trigger.
 */
#include "game/hazards/bure1.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr float kPuffInterval = 0.6f;
constexpr float kSpreadX = 0.4f, kSpreadY = 0.15f;

}  // namespace

void bure1::onFrame() {
    timerCount += engine::time().deltaTime;
    if (timerCount <= kPuffInterval) return;
    puff();
    puff();
    // Starting again from 0 means one pair per interval at most: a frame of 2 s still gives two
    // puffs, not six.
    timerCount = 0;
}

void bure1::puff() {
    if (!dim) return;
    engine::Random& rng = engine::random();
    float dx = rng.range(-kSpreadX, kSpreadX);
    float dy = rng.range(-kSpreadY, kSpreadY);
    scene().instantiate(*dim, object().position() + engine::Vec2{dx, dy}, 0, true);
}

void bure1::onTriggerBegin(engine::Collider& other) {
    stick* figure = standingFigure(figureByParentName(other.object()));
    if (!figure) return;
    figure->health = 0;
    engine::SoundSource* voice = aSource.get();
    // Picks clip 0 or 1, so with fewer than two clips no cry is played here, but the figure dies
    // and stays off all the same.
    if (voice && clip.size() >= 2) {
        voice->clip = clip[static_cast<size_t>(engine::random().range(0, 1))];
        voice->play();
    }
    figure->stayOff();
}

void bure1::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "timerCount", timerCount);
    engine::show(v, "dim", dim);
    engine::show(v, "aSource", aSource);
    engine::show(v, "clip", clip);
}

}  // namespace game
