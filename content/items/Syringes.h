#pragma once

#include <span>
#include <vector>

#include "content/items/Catalog.h"

#include "engine/scene/Template.h"

namespace game {

// The five syringes "spric1" to "spric5", one per kind: kill, zombie form 1, zombie form 2,
// tear apart, poison.
std::span<const engine::Template* const> syringeTemplates();
// Their inventory cards, on the given page.
std::vector<CatalogEntry> syringeCards(int page);

}  // namespace game
