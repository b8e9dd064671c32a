#pragma once

#include "engine/scene/Component.h"

namespace game {

// One stick of the nunchucks: swung hard against a standing figure it hurts, at most once every
// 0.25 s. Deleting it deletes the whole item, its parent.
class nuncake : public engine::Component {
  public:
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onDestroy() override;

  private:
    bool col = false;
    float colTimer = 0;
};

}  // namespace game
