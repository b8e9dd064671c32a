#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class display;

// The controls over time and the view: pause, instant replay and undo in a row under the control
// bar's, with the replay bar on a canvas of its own above everything; and, on the main camera,
// the replay that keeps the frames, the undo history and the two-finger and mouse gestures.
// `area` is the safe area of the room's canvas.
void buildPlayControls(engine::SceneObject& area, display& hub);

}  // namespace game
