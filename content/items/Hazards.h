#pragma once

#include <span>
#include <vector>

#include "content/items/Catalog.h"

#include "engine/scene/Template.h"

namespace game {

class display;

// Blades and shockers: "laser", "skener", "ventilator1" (the fan, its blades the first child),
// "cirkular" (the saw), "drobilica" (the crusher), "lavaBucket", "tesla" and "vrteska".
std::span<const engine::Template* const> hazardTemplates();
// Their inventory cards, on the given page.
std::vector<CatalogEntry> hazardCards(int page);
// A spark of the shock coil.
const engine::Template& sparkTemplate();

// The hub's looks for sparks and the jump pad.
void fillHazardAssets(display& hub);

}  // namespace game
