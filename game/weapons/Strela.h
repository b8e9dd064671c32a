#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// An arrow: hurts a standing figure by 10 on its first touch, bleeds it, and is gone 5 s after
// it was shot.
class Strela : public engine::Component {
  public:
    void RotateAround(engine::Vec2 point, float angle);

    void onCreate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    bool contact = false;
};

}  // namespace game
