#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// What an orthographic camera sees: the world point at the middle of the screen and half the
// view's height in world units. Screen pixels have their origin at the top left.
struct CameraView {
    Vec2 eye;
    float orthographicSize = 5.0f;

    float pixelsPerUnit(Vec2 viewport) const { return viewport.y / (2.0f * orthographicSize); }
    Vec2 screenToWorld(Vec2 screen, Vec2 viewport) const;
    Vec2 worldToScreen(Vec2 world, Vec2 viewport) const;
};

// An orthographic camera looking at its object's position. Its aspect comes from the window.
class Camera : public Component {
  public:
    // Half the height of the view in world units.
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size) { size_ = size; }
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }

    float aspect() const;
    CameraView view() const;
    // Screen pixels (origin top left) to world units and back.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    // Pixels per world unit at the current zoom.
    float pixelsPerUnit() const;

  private:
    float size_ = 5.0f;
    Color background_{0.106f, 0.165f, 0.255f, 1.0f};
};

}  // namespace engine
