#pragma once

#include <vector>

#include "content/items/Catalog.h"
#include "engine/scene/Template.h"

namespace game {

// The wearables "naocare1", "kapa", "beard", "maska" and "kravata", the hat "sesir", the
// ornaments "ukras1" and "ukras2", the food "jabuka", "medenjak" and "kolac", the snowball
// "grudva", the snowman "snesko" and the tree "christmasTree", as inventory cards of the page.
std::vector<CatalogEntry> wearableCards(int page);
std::vector<CatalogEntry> festiveCards(int page);

}  // namespace game
