#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds scene 1, the sandbox: the walled winter room, the camera with the hub, a figure, the
// bin and the device panel.
void buildRoom(engine::Scene& scene);

// Where the room's floor and walls are, for the figures and the camera limits.
inline constexpr float kFloorTop = -6.6f;
inline constexpr float kWallInnerX = 30.0f;

}  // namespace game
