/*
 * Raises the camera after a watched target and lowers it once the target is gone. The stored home
 * height doubles as the switch: watch sets it, onFrame does nothing without it, and a pan or a
 * finished return clears it.
 */
#include "game/devices/FireworkCamera.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/display.h"

namespace game {
namespace {

constexpr float kReturnSpeed = 8;  // units a second

}  // namespace

void FireworkCamera::watch(engine::SceneObject& target, float reach) {
    // An existing home is kept, so a burst that takes over from its rocket does not turn the
    // raised height into the home.
    if (!home_) home_ = object().position().y;
    target_ = target;
    reach_ = reach;
}

void FireworkCamera::onFrame() {
    if (!home_) return;
    display* hub = object().getComponent<display>();
    if (hub && hub->pressedMove) {
        home_.reset();  // the player pans: the camera is theirs again
        return;
    }
    if (const engine::SceneObject* target = target_.get())
        follow(*target);
    else
        comeBack();
}

// Up only, so that the view holds still while the stars fall.
void FireworkCamera::follow(const engine::SceneObject& target) {
    auto* camera = object().getComponent<engine::Camera>();
    if (!camera) return;
    // The orthographic size is half the view's height: a target at 12 with a reach of 5.5 and a
    // size of 10 wants the camera at 7.5.
    float wanted = target.position().y + reach_ - camera->orthographicSize();
    float y = std::clamp(wanted, *home_, display::kPanMax.y);
    if (y > object().position().y) object().setPosition({object().position().x, y});
}

void FireworkCamera::comeBack() {
    float y = std::max(*home_, object().position().y - kReturnSpeed * engine::time().deltaTime);
    object().setPosition({object().position().x, y});
    // The exact comparison works because max returns the home value itself on arrival.
    if (y == *home_) home_.reset();
}

void FireworkCamera::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "target", target_);
    engine::show(v, "reach", reach_);
}

}  // namespace game
