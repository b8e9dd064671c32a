#pragma once

#include "engine/scene/Component.h"

namespace game {

// A vehicle's drive: once started, pushes the vehicle towards +x every frame for two seconds,
// whichever way it faces.
class Auto : public engine::Component {
  public:
    bool go = false;
    float timer = 0;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
