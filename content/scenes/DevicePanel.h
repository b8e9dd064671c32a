#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class display;

// The device panel on the room's interface: the action buttons of the devices that work so
// far, hidden until a device is grabbed, and the components whose handlers they call.
void buildDevicePanel(engine::SceneObject& canvas, display& hub);

}  // namespace game
