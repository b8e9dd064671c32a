#pragma once

#include "engine/scene/Component.h"

namespace game {

// The loudspeaker: while its music is switched on, its cone pulses between the rest and the
// bass look of the hub's zvucnik sprites.
class zvucnik : public engine::Component {
  public:
    static constexpr float kPulse = 0.2f;  // seconds between looks

    bool musicOn = false;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void changeSprite();

    float timer = 0;
    bool bassOn = false;
};

}  // namespace game
