/*
 * Turns a held syringe towards its target on each physics step and applies its effect when it
 * touches a figure part. Both paths stop unless stickPress reports the object as held.
 * onContactBegin finds the figure and the contact point, inject picks the effect by spricNumber,
 * and the sound plays even when inject changes nothing.
 */
#include "game/core/spric.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Contact.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"

namespace game {
namespace {

// The sprite's needle points down its local y axis; aiming turns its x axis at the target.
constexpr float kNeedleTurn = 90;

}  // namespace

void spric::onPhysicsStep() {
    if (!stickPress::isHeld(object())) return;
    // An aim of 30 turns the sprite to 120, so its down axis, 90 degrees behind, points along 30.
    if (aimAtNearestTorso(object(), diff, rot_z)) object().setRotation(rot_z + kNeedleTurn);
}

void spric::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject& part = *contact.otherObject;
    if (!isFigurePart(part) || !stickPress::isHeld(object())) return;
    engine::Vec2 at = contact.pointCount > 0 ? contact.points[0].point : part.position();
    if (stick* figure = figureOf(part)) inject(*figure, at);
    if (auto* voice = object().getComponent<engine::SoundSource>()) {
        voice->clip = spricSound;
        voice->play();
    }
}

void spric::inject(stick& figure, engine::Vec2 at) const {
    switch (spricNumber) {
        case 1:
            if (!figure.stay) return;
            figure.cry();
            figure.stayOff();
            break;
        case 2:
            if (figure.stickSkin == 1) return;
            figure.changeZombie1();
            break;
        case 3:
            if (figure.stickSkin == 2) return;
            figure.changeZombie2();
            break;
        case 4:
            if (!figure.joint) return;
            figure.cry();
            figure.createKrv(at);
            figure.deleteJoints();
            // Returns rather than breaks, since createKrv has already run and the call below the
            // switch would make a second one.
            return;
        case 5:
            if (!figure.stay || figure.deathing) return;
            // This only starts the sequence; stick::runDyingSequence takes the health off over the
            // next seconds.
            figure.deathing = true;
            break;
        default:
            return;
    }
    figure.createKrv(at);
}

void spric::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "spricNumber", spricNumber);
    engine::show(v, "spricSound", spricSound);
}

}  // namespace game
