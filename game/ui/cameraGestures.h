#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/input/TwoFingerGesture.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

// Zooms and pans the main camera the way phones and mice do: two fingers pinch to zoom about
// their middle and move together to pan; the mouse wheel zooms about the pointer; the middle or
// right mouse button drags the view. The zoom keeps within the zoom buttons' limits and the
// camera within the pan's. One finger is never a gesture, and what the first finger holds stays
// held while the second zooms. On the main camera, after the hub.
class cameraGestures : public engine::Component {
  public:
    // The view's size a wheel notch away from the player multiplies by (zooming in).
    static constexpr float kWheelNotch = 0.9f;

    void onFrame() override;

  private:
    void twoFingers(engine::Camera& camera);
    void wheel(engine::Camera& camera);
    void panButton(engine::Camera& camera);
    // The camera's size times `factor`, then moved so that the world point under `before` lies
    // under `now`.
    void zoomAbout(engine::Camera& camera, engine::Vec2 before, engine::Vec2 now, float factor);
    void takeCameraFromHub();

    engine::TwoFingerGesture fingers_;
    std::optional<engine::Vec2> panFrom_;
};

}  // namespace game
