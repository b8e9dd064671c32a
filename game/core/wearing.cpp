/*
 * Small helpers for items used on a figure: finding it from a touched part, revealing a hidden
 * look and consuming the item.
 */
#include "game/core/wearing.h"

#include "engine/Scene.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/weapons/aiming.h"

namespace game {

stick* figureOfPart(const engine::SceneObject& part) {
    return isFigurePart(part) ? figureOf(part) : nullptr;
}

bool showLook(engine::SceneObject* look) {
    if (!look || look->activeSelf()) return false;
    look->setActive(true);
    return true;
}

void useUp(engine::SceneObject& item) {
    // Comes before the destruction because releaseHeld reaches the grip through the held object.
    stickPress::releaseHeld();
    item.scene().destroy(item);
}

}  // namespace game
