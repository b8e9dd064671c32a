#pragma once

#include <span>
#include <vector>

#include "content/items/Catalog.h"

#include "engine/scene/Template.h"

namespace game {

// The cannon "top" and the washing machine "wash", which swallow a dragged figure and throw
// out a copy.
std::span<const engine::Template* const> machineTemplates();
// The machines' and the movers' inventory cards, on the given page.
std::vector<CatalogEntry> machineCards(int page);
// The cannon's smoke puff and its muzzle blast.
const engine::Template& smokeTemplate();
const engine::Template& muzzleBlastTemplate();

// The movers: the conveyor "traka", the jump pad "skakaonica" and the toy plane "avion".
std::span<const engine::Template* const> moverTemplates();

}  // namespace game
