#pragma once

#include "engine/scene/Component.h"

namespace game {

// The broom: pressed onto the snowman while held, he takes it; he holds two at most.
class Metla : public engine::Component {
  public:
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
