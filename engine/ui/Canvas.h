#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of an interface: everything under it is laid out in interface units, scaled so that
// the reference resolution just fits the window. A window of another shape widens (or heightens)
// the canvas instead of cutting it: 4:3 gives 1920 x 1440 units, 19.5:9 gives 2340 x 1080.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
    // Interface units to pixels for the current window.
    float scale() const;
    // The same for any reference resolution: the scale at which it just fits the window.
    static float scaleFor(Vec2 referenceResolution);

    void inspect(FieldVisitor& visitor) const override;
};

}  // namespace engine
