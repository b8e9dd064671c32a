/*
 * On contact, a held hat picks the child of the touched object that shows it worn, and the loose
 * hat is used up only when showLook returns true.
 */
#include "game/core/Sesir.h"

#include "engine/physics/Contact.h"
#include "game/core/aiming.h"
#include "game/core/figures.h"
#include "game/core/stickPress.h"
#include "game/core/wearing.h"

namespace game {
namespace {

// Positions in the list of children, so reordering the children of the snowman or of a figure part
// would show the wrong one.
constexpr size_t kSnowmanHat = 2;
constexpr size_t kPartHat = 3;

engine::SceneObject* hatLookOf(const engine::SceneObject& other) {
    if (other.name() == "snesko(Clone)") return other.child(kSnowmanHat);
    if (isFigurePart(other)) return other.child(kPartHat);
    return nullptr;
}

}  // namespace

void Sesir::onContactBegin(const engine::Contact& contact) {
    if (object().name() != "sesir(Clone)" || !stickPress::isHeld(object())) return;
    if (showLook(hatLookOf(*contact.otherObject))) useUp(object());
}

}  // namespace game
