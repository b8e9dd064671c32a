/*
 * Two small helpers: one switches on a hidden look and reports whether that changed anything, the
 * other frees the hand before destroying a used item.
 */
#include "game/core/wearing.h"

#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"

namespace game {

bool showLook(engine::SceneObject* look) {
    if (!look || look->activeSelf()) return false;
    look->setActive(true);
    return true;
}

void useUp(engine::SceneObject& item) {
    stickPress::releaseHeld();
    item.scene().destroy(item);
}

}  // namespace game
