/*
 * Keeps a bounded list of what was spawned and tied, newest at the back, and undoes at most one
 * entry per click. An item destroyed elsewhere reads as null through its reference, so the click
 * drops that entry and moves on to the next older one. takeBack deletes an item or has
 * ropes::cutRope untie the pair.
 */
#include "game/core/undoHistory.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/ropes.h"

namespace game {
namespace {

// Deletes the item as the bin does: the hand lets go of it and the action buttons hide.
void deleteItem(engine::SceneObject& item) {
    display* hub = display::find();
    engine::SceneObject* held = hub ? hub->pressedInst.get() : nullptr;
    // The held object may be a child of the item, such as one part of a figure, so descendants are
    // tested too, before the item goes.
    if (held && (held == &item || held->isDescendantOf(item))) hub->pressedInst = nullptr;
    item.scene().destroy(item);
    if (hub) hub->otherButtonsOff();
}

}  // namespace

undoHistory* undoHistory::find() {
    engine::Camera* camera = engine::scene().mainCamera();
    return camera ? camera->object().getComponent<undoHistory>() : nullptr;
}

void undoHistory::spawned(engine::SceneObject& item) {
    remember({false, item, nullptr});
}

void undoHistory::tied(engine::SceneObject& first, engine::SceneObject& second) {
    remember({true, first, second});
}

void undoHistory::remember(Action action) {
    actions_.push_back(action);
    // A 21st action pushes the oldest one out.
    if (actions_.size() > kDepth) actions_.pop_front();
}

void undoHistory::onUndoClick() {
    while (!actions_.empty()) {
        Action newest = actions_.back();
        actions_.pop_back();
        if (takeBack(newest)) return;
    }
}

bool undoHistory::takeBack(const Action& action) {
    engine::SceneObject* item = action.item.get();
    if (!item) return false;
    if (!action.rope) {
        deleteItem(*item);
        return true;
    }
    display* hub = display::find();
    engine::SceneObject* second = action.tiedTo.get();
    // cutRope gives false for a rope already cut, which sends onUndoClick on to the next entry.
    return hub && second && ropes::cutRope(*hub, *item, *second);
}

void undoHistory::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "actions", static_cast<int>(actions_.size()));
}

}  // namespace game
