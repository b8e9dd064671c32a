#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking at its object's position. Its aspect comes from the window.
class Camera : public Component {
  public:
    // Half the height of the view in world units.
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float size) { size_ = size; }
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }

    float aspect() const;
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
