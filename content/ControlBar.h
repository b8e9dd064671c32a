#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class display;

// The control bar, the inventory panel with its card rows, and the item overlay, on the
// room's interface. Returns the bin's place in the panel's layout to the hub's fields.
void buildControlBar(engine::SceneObject& canvas, engine::SceneObject& overlayCanvas, display& hub,
                     engine::SceneObject& bin);

}  // namespace game
