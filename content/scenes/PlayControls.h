#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class display;
struct RoomBox;

// The controls over time and the view: pause, instant replay and undo in a row under the control
// bar's, with the replay bar on a canvas of its own above everything; and, on the main camera,
// the replay that keeps the frames, the undo history and the two-finger and mouse gestures.
// `area` is the safe area of the room's canvas; what a finger carries while paused keeps within
// `room`.
void buildPlayControls(engine::SceneObject& area, display& hub, const RoomBox& room);

}  // namespace game
