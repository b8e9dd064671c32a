#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// A puff of a missile's smoke trail: swells, drifts up and thins out, then is gone.
class SmokePuff : public engine::Component {
  public:
    float life = 0.8f;
    float fromScale = 0.25f;
    float toScale = 0.9f;
    engine::Vec2 drift{0, 0.6f};

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    float age = 0;
};

}  // namespace game
