#pragma once

#include <vector>

#include "content/items/Catalog.h"
#include "engine/scene/Scene.h"

namespace game {

class display;

// The switched gadgets of the device panel: the magnet "magnet1", the lamp "lampa1", the
// loudspeaker "zvucnik1" and the phone "phone", as inventory cards of the page.
std::vector<CatalogEntry> gadgetCards(int page);

// What the room keeps for them: the toggle buttons' looks, the lamp's and the loudspeaker's
// looks, the three tunes, and the snowfall (off).
void addGadgetsToRoom(engine::Scene& scene, display& hub);

}  // namespace game
