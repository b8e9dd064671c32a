/*
 * Burns a standing figure in the trigger, then sets col to block further burns until onFrame has
 * counted past kCooldown. The cooldown belongs to the zone, so of two figures inside, the first
 * one reported takes the burn.
 */
#include "game/hazards/bureFire.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr int kBurn = 3;
constexpr float kCooldown = 0.5f;

}  // namespace

void bureFire::onTriggerPersist(engine::Collider& other) {
    stick* figure = standingFigure(figureByParentTag(other.object()));
    if (!figure || col) return;
    figure->minusHealthWithSound(kBurn);
    col = true;
}

void bureFire::onFrame() {
    if (!col) return;
    colTimer += engine::time().deltaTime;
    if (colTimer > kCooldown) {
        colTimer = 0;
        col = false;
    }
}

void bureFire::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "col", col);
}

}  // namespace game
