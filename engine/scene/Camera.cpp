#include "engine/scene/Camera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

float Camera::aspect() const {
    Vec2 viewport = Engine::current().viewportSize();
    return viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
}

float Camera::pixelsPerUnit() const {
    return Engine::current().viewportSize().y / (2.0f * size_);
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    Vec2 viewport = Engine::current().viewportSize();
    float ppu = pixelsPerUnit();
    Vec2 fromCentre{screen.x - viewport.x * 0.5f, viewport.y * 0.5f - screen.y};
    return object().position() + fromCentre / ppu;
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    Vec2 viewport = Engine::current().viewportSize();
    Vec2 d = (world - object().position()) * pixelsPerUnit();
    return {viewport.x * 0.5f + d.x, viewport.y * 0.5f - d.y};
}

}  // namespace engine
