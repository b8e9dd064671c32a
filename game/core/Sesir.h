#pragma once

#include "engine/scene/Component.h"

namespace game {

// The hat: pressed onto a figure part that has a hat look, or onto the snowman, while held.
class Sesir : public engine::Component {
  public:
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
