/*
 * Makes a figure cry, releases its joints and plays the hiss when a part enters the trigger. A
 * figure whose joint is not set is passed over without a sound.
 */
#include "game/hazards/lavaBucket.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"

namespace game {

void lavaBucket::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& part = other.object();
    stick* figure = isFigurePart(part) ? figureOf(part) : nullptr;
    if (!figure || !figure->joint) return;
    figure->cry();
    figure->deleteJoints();
    if (engine::SoundSource* hiss = aSource.get()) hiss->play();
}

void lavaBucket::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
}

}  // namespace game
