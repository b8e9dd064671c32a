#include "game/ui/cameraGestures.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/display.h"

namespace game {
namespace {

// Within the pan's limits.
void placeCamera(engine::Camera& camera, engine::Vec2 at) {
    camera.object().setPosition({std::clamp(at.x, display::kPanMin.x, display::kPanMax.x),
                                 std::clamp(at.y, display::kPanMin.y, display::kPanMax.y)});
}

}  // namespace

void cameraGestures::onFrame() {
    auto* camera = object().getComponent<engine::Camera>();
    // A replay shows the camera it kept, and gives the live one back as it was.
    if (!camera || engine::time().replaying) return;
    twoFingers(*camera);
    wheel(*camera);
    panButton(*camera);
}

void cameraGestures::twoFingers(engine::Camera& camera) {
    std::optional<engine::TwoFingerGesture::Step> step = fingers_.update(engine::input());
    if (!fingers_.active()) return;
    takeCameraFromHub();
    if (step) zoomAbout(camera, step->middleBefore, step->middleNow, 1 / step->spread);
}

void cameraGestures::wheel(engine::Camera& camera) {
    const engine::WheelEvent& turn = engine::input().wheel();
    if (turn.notches == 0) return;
    takeCameraFromHub();
    zoomAbout(camera, turn.position, turn.position, std::pow(kWheelNotch, turn.notches));
}

void cameraGestures::panButton(engine::Camera& camera) {
    const engine::Touch* button = engine::input().panButton();
    if (!button) {
        panFrom_.reset();
        return;
    }
    if (panFrom_) zoomAbout(camera, *panFrom_, button->position, 1);
    panFrom_ = button->position;
}

// A size already past a limit (a zoom button stops just beyond it) stays, but goes no further.
void cameraGestures::zoomAbout(engine::Camera& camera, engine::Vec2 before, engine::Vec2 now,
                               float factor) {
    float size = camera.orthographicSize();
    engine::Vec2 held = camera.screenToWorld(before);
    camera.setOrthographicSize(std::clamp(size * factor, std::min(size, display::kMinZoom),
                                          std::max(size, display::kMaxZoom)));
    placeCamera(camera, camera.object().position() + held - camera.screenToWorld(now));
}

// The gesture moves the camera now: a zoom button's steps and a one-finger pan stop.
void cameraGestures::takeCameraFromHub() {
    display* hub = display::find();
    if (!hub) return;
    hub->zoomIn = hub->zoomOut = false;
    hub->pressedMove = false;
}

}  // namespace game
