#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace game {

// One item of the inventory: what a card makes, the panel page it sits on (1 to 3), and the
// picture on its card.
struct CatalogEntry {
    const engine::Template* item;
    int page;
    std::string card;
};

// Every item once; the panel's pages and the item overlay are both built from it.
std::span<const CatalogEntry> catalog();

// The object name of an item's card: "card:" and the template name.
std::string cardName(const engine::Template& item);

// What the item's card says under its picture: a short name, in the player's words.
std::string_view cardLabel(const engine::Template& item);

}  // namespace game
