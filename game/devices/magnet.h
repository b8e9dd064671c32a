#pragma once

#include "engine/Component.h"

namespace game {

// The magnet: while switched on it pulls every body within reach towards itself, as hard from
// the edge of its reach as from close by.
class magnet : public engine::Component {
  public:
    static constexpr float kReach = 11;
    static constexpr float kPull = 80;

    bool magnetOn = false;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
