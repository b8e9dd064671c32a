#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Input;

// Two fingers on the screen read as one gesture: how far apart they moved and where their
// middle went since the last frame. The first two fingers down make it, a third is ignored, and
// one finger alone never does.
class TwoFingerGesture {
  public:
    struct Step {
        Vec2 middleBefore;  // screen pixels
        Vec2 middleNow;
        float spread = 1;  // the fingers' distance now over their distance before
    };
    // Reads this frame's touches: the step since the last frame, or none while fewer than two
    // fingers are down and in the frame the second one lands.
    std::optional<Step> update(const Input& input);
    // Two fingers are down.
    bool active() const { return last_.has_value(); }

  private:
    struct Fingers {
        int first = 0;
        int second = 0;
        Vec2 a;
        Vec2 b;
    };
    std::optional<Fingers> last_;
};

}  // namespace engine
