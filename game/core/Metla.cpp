/*
 * Hands a held broom to the snowman on contact by showing one of the broom looks among his
 * children.
 */
#include "game/core/Metla.h"

#include "engine/physics/Contact.h"
#include "game/core/stickPress.h"
#include "game/core/wearing.h"

namespace game {
namespace {

// The snowman's broom looks, in the order he takes them.
constexpr size_t kBrooms[] = {0, 1};

engine::SceneObject* freeHand(const engine::SceneObject& snowman) {
    for (size_t i : kBrooms) {
        engine::SceneObject* broom = snowman.child(i);
        // An inactive look marks a free hand, so the active flags alone record how many he holds.
        if (broom && !broom->activeSelf()) return broom;
    }
    return nullptr;
}

}  // namespace

void Metla::onContactBegin(const engine::Contact& contact) {
    const engine::SceneObject& other = *contact.otherObject;
    if (object().name() != "metla(Clone)" || !stickPress::isHeld(object()) ||
        other.name() != "snesko(Clone)")
        return;
    // With both looks showing, freeHand gives nullptr; the broom is used up only if showLook
    // reports success.
    if (showLook(freeHand(other))) useUp(object());
}

}  // namespace game
