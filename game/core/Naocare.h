#pragma once

#include "engine/scene/Component.h"

namespace game {

// A wearable (glasses, cap, beard, mask or tie): pressed onto a figure while held, it is used
// up and the figure shows its look for good.
class Naocare : public engine::Component {
  public:
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
