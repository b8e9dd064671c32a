#pragma once

#include "engine/scene/Component.h"

namespace game {

// The snowball: a fast hit knocks a standing figure down for good. It is never used up.
class Grudva : public engine::Component {
  public:
    void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
