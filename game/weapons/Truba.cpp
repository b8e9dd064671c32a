/*
 * Runs the trumpet in the physics step: aim, fell a near figure, and keep sound and notes going
 * while held. The sound source found at creation also tells whether the trumpet is playing, so no
 * flag is kept for it.
 */
#include "game/weapons/Truba.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"

namespace game {
namespace {

constexpr float kBlastReach = 3.0f;

void showNotes(engine::SceneObject& trumpet, bool on) {
    if (engine::SceneObject* notes = trumpet.child(0)) notes->setActive(on);
}

}  // namespace

void Truba::onCreate() {
    aSource = object().getComponent<engine::SoundSource>();
}

void Truba::onPhysicsStep() {
    engine::SoundSource* voice = aSource.get();
    if (stickPress::isHeld(object())) {
        if (engine::SceneObject* torso = aimAtNearestTorso(object(), diff, rot_z)) {
            keepUpright(object());
            stick* figure = figureOf(*torso);
            bool near = engine::distance(torso->position(), object().position()) < kBlastReach;
            // Asking `stay` first keeps stayOff() from being called again on every step.
            if (near && figure && figure->stay) figure->stayOff();
        }
        // Starting only from silence avoids restarting the sound on each step, and plays it again
        // if it runs out while held.
        if (voice && !voice->isPlaying()) {
            showNotes(object(), true);
            voice->play();
        }
    } else if (voice && voice->isPlaying()) {
        voice->stop();
        showNotes(object(), false);
    }
}

void Truba::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
}

}  // namespace game
