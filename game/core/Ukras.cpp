/*
 * On contact, a held ornament shows the tree child that belongs to its own name, and is used up
 * only when showLook returns true.
 */
#include "game/core/Ukras.h"

#include <optional>

#include "engine/physics/Contact.h"
#include "game/core/stickPress.h"
#include "game/core/wearing.h"

namespace game {
namespace {

// The tree's look child that each ornament shows.
std::optional<size_t> treeLookOf(const std::string& ornament) {
    // The value is a child index on the tree, so ukras2(Clone) gives 1; another name gives none,
    // which ends the contact handler early.
    if (ornament == "ukras1(Clone)") return 0;
    if (ornament == "ukras2(Clone)") return 1;
    return std::nullopt;
}

}  // namespace

void Ukras::onContactBegin(const engine::Contact& contact) {
    std::optional<size_t> look = treeLookOf(object().name());
    const engine::SceneObject& other = *contact.otherObject;
    if (!look || !stickPress::isHeld(object()) || other.name() != "christmasTree(Clone)") return;
    if (showLook(other.child(*look))) useUp(object());
}

}  // namespace game
