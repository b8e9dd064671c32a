#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A polyline in world coordinates with widths and colours blended from start to end.
class LineStrip : public Component {
  public:
    static constexpr bool kDrawnInWorld = true;

    std::vector<Vec2> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    std::string material = "Default";
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void inspect(FieldVisitor& visitor) const override;

    void setPositionCount(size_t n) { points.resize(n); }
    void setPosition(size_t index, Vec2 p) {
        if (index < points.size()) points[index] = p;
    }
};

}  // namespace engine
