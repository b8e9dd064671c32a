/*
 * Converts between screen pixels, whose y runs down, and world units, whose y runs up; Camera
 * supplies the current position, size and viewport to CameraView, which does the arithmetic.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Vec2 CameraView::screenToWorld(Vec2 screen, Vec2 viewport) const {
    // In an 800 by 600 viewport with size 5, a unit is 60 pixels, so pixel (460, 240) lies (1, 1)
    // from eye.
    Vec2 fromCentre{screen.x - viewport.x * 0.5f, viewport.y * 0.5f - screen.y};
    return eye + fromCentre / pixelsPerUnit(viewport);
}

Vec2 CameraView::worldToScreen(Vec2 world, Vec2 viewport) const {
    Vec2 d = (world - eye) * pixelsPerUnit(viewport);
    return {viewport.x * 0.5f + d.x, viewport.y * 0.5f - d.y};
}

float Camera::aspect() const {
    Vec2 viewport = Engine::current().viewportSize();
    return viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
}

CameraView Camera::view() const {
    return {object().position(), size_};
}

float Camera::pixelsPerUnit() const {
    return view().pixelsPerUnit(Engine::current().viewportSize());
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    return view().screenToWorld(screen, Engine::current().viewportSize());
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    return view().worldToScreen(world, Engine::current().viewportSize());
}

}  // namespace engine
