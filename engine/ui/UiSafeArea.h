#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Shrinks its rectangle, stretched over the canvas, to the part that a phone held sideways leaves
// free for controls: a margin at each side, wider on screens longer than 2:1, where the camera
// cut-out and the rounded corners sit. The top and bottom stay whole.
class UiSafeArea : public Component {
  public:
    static constexpr float kSideMargin = 32;
    static constexpr float kCutoutMargin = 112;
    // The margin at each side of a canvas of this size, in interface units.
    static float sideMargin(Vec2 canvasSize);
};

}  // namespace engine
