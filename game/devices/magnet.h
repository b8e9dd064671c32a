#pragma once

#include "engine/scene/Component.h"

namespace game {

// The magnet: while switched on it pulls every body within reach towards itself, as hard from
// the edge of its reach as from close by. Out of the hand it hangs where it was left, as a
// crane's magnet does, so that what it pulls comes up to it and cannot knock it away.
class magnet : public engine::Component {
  public:
    static constexpr float kReach = 11;
    static constexpr float kPull = 80;

    bool magnetOn = false;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void hangUnlessHeld();
    void pull();
};

}  // namespace game
