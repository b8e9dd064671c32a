#pragma once

#include "engine/scene/Component.h"

namespace game {

// A spark of the shock coil: gone after a tenth of a second.
class teslaEffect : public engine::Component {
  public:
    void onFrame() override;

  private:
    float timer = 0;
};

}  // namespace game
