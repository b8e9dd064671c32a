#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Particle.h"
#include "engine/scene/Component.h"

namespace game {

// A blood splash: its droplets burst apart in random sizes and directions and the splash is
// gone 2 s after it appeared.
class blood : public engine::Component {
  public:
    float timer = 0;
    bool go = false;
    // The droplets: every particle on the splash object and its children.
    std::vector<engine::Ref<engine::Particle>> childrens;

    void onEnable() override { go = true; }
    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    float scale = 0;
};

}  // namespace game
