#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace game {

// A fire zone: a standing figure in it loses 3 points, at most once every 0.5 s per zone.
class bureFire : public engine::Component {
  public:
    bool col = false;

    void onFrame() override;
    void onTriggerPersist(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    float colTimer = 0;
};

}  // namespace game
