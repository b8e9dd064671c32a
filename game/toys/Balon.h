#pragma once

#include "engine/scene/Component.h"

namespace game {

// The balloon: a random bright colour, and it pops by itself after 5 s.
class Balon : public engine::Component {
  public:
    void onCreate() override;

  private:
    engine::Task popLater();
};

}  // namespace game
