#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// An interface rectangle. Anchors are fractions of the parent rectangle (0 = left/bottom, 1 =
// right/top); anchoredPosition is the pivot's offset from the anchor point in interface units.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // While set, the drawing back end makes the pictures and texts of this control and of
    // everything under it, hidden or not, a little each frame, so that showing them later costs
    // no long frame: for a panel that is about to appear.
    bool prepareWhileHidden = false;

    // Where the rectangle lies on screen, in pixels with the origin at the top left.
    struct ScreenRect {
        Vec2 min;  // top left
        Vec2 max;  // bottom right
        Vec2 centre() const { return (min + max) * 0.5f; }
        bool contains(Vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        ScreenRect intersect(const ScreenRect& other) const {
            return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                    {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
        }
        bool empty() const { return max.x <= min.x || max.y <= min.y; }
    };
    ScreenRect screenRect() const;
    // Pixels per interface unit here: the canvas scale times the scales of the rectangles above.
    float pixelScale() const;

    void inspect(FieldVisitor& visitor) const override;
};

}  // namespace engine
