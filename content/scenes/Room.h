#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds scene 1, the sandbox: the walled winter room, the camera with the hub, a figure, the
// bin and the device panel.
void buildRoom(engine::Scene& scene);

// Where the room's floor and walls are, for the figures and the camera limits. The floor's top
// sits above the phone banner at the start view.
inline constexpr float kFloorTop = -5.8f;
inline constexpr float kWallInnerX = 30.0f;
// Thicker than anything thrown moves in two steps, so that the solver pushes it back out on
// the near side.
inline constexpr float kWallThickness = 8;
// The underside of the room's unseen ceiling, at the walls' tops: above the highest view (the
// camera pans up to 17.72 and zooms out to a half-height of about 10).
inline constexpr float kCeilingHeight = 32;

}  // namespace game
