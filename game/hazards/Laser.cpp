/*
 * Hands a figure to tearApart when one of its parts enters the beam, and plays the laser sound
 * only if that call returns true.
 */
#include "game/hazards/Laser.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/hazards/tearing.h"

namespace game {

void Laser::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& part = other.object();
    display* hub = display::find();
    stick* figure = isFigurePart(part) ? figureOf(part) : nullptr;
    // Without a hub nothing is cut, since both the blood and the cries come from it.
    if (!hub || !figure) return;
    Tearing how{.stride = 1,
                .push = true,
                .blood = hub->krvObject,
                .crySource = aSource.get(),
                .cries = &hub->stickDead};
    if (!tearApart(*figure, part, how)) return;
    // With fewer than two hub sounds the figure is still torn, just without this one.
    if (hub->sounds.size() > 1) playUnlessPlaying(aSource2.get(), hub->sounds[1]);
}

void Laser::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
    engine::show(v, "aSource2", aSource2);
}

}  // namespace game
