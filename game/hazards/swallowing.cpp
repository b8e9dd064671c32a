/*
 * Takes a dragged figure out of the scene and later sends a fresh copy of it back in. The two
 * functions are linked by a template pointer: the intake returns it, the machine keeps it while it
 * works, and the throw writes it into the new copy.
 */
#include "game/hazards/swallowing.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/display.h"
#include "game/core/figures.h"
#include "game/core/sounds.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/hazards/heavyPush.h"
#include "game/hazards/tearing.h"

namespace game {

const engine::Template* swallowDraggedFigure(const engine::SceneObject& machine,
                                             const engine::Contact& contact) {
    display* hub = display::find();
    // A held machine swallows nothing, so dragging it onto a figure has no effect.
    if (!hub || stickPress::isHeld(machine)) return nullptr;
    engine::SceneObject* dragged = hub->pressedInst.get();
    if (!dragged || !isFigurePart(*dragged)) return nullptr;
    engine::SceneObject* root = contact.otherObject->parent();
    // The touching part need not be the dragged one; sharing a parent makes them the same figure.
    if (!root || root != dragged->parent()) return nullptr;
    stick* figure = root->getComponent<stick>();
    // Without its template the figure could never come out again: it would just be lost.
    if (!figure || !figure->myCopy) return nullptr;
    const engine::Template* copy = figure->myCopy;
    machine.scene().destroy(*root);
    stickPress::releaseHeld();
    return copy;
}

stick* throwOut(engine::SceneObject& copy, engine::Vec2 force, const engine::Template* myCopy,
                const std::vector<engine::SoundClip>& cries) {
    stick* figure = copy.getComponent<stick>();
    if (!figure) return nullptr;
    figure->stayOff();
    heavyPush(*figure, force);
    // Without this the copy would be refused by swallowDraggedFigure the next time it is dragged
    // in.
    figure->myCopy = myCopy;
    playRandomOf(copy.getComponent<engine::SoundSource>(), cries);
    if (display* hub = display::find()) hub->globalList.emplace_back(copy);
    return figure;
}

}  // namespace game
