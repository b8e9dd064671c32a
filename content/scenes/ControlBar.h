#pragma once

#include <span>

#include "content/items/Catalog.h"

namespace engine {
class SceneObject;
}

namespace game {

class display;

// The control bar, the inventory panel with its pages of cards and the bin, and the item overlay,
// on the room's interface: `area` is the safe area of the room's canvas, `overlayCanvas` a canvas
// drawn above it. Every item of `items` gets a card on its page and one in the overlay.
// A control of the rows at the top right, k places from the corner, `row` rows down.
engine::SceneObject& barControl(engine::SceneObject& area, const char* name, int k,
                                const char* icon, int row = 0);

void buildControlBar(engine::SceneObject& area, engine::SceneObject& overlayCanvas, display& hub,
                     std::span<const CatalogEntry> items = catalog());

}  // namespace game
