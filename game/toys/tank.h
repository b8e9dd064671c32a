#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The safe "sef1": every third touch spills one to three coins, and it crushes a standing figure
// that it hits fast enough.
class tank : public engine::Component {
  public:
    int clicks = 0;
    const engine::Template* coinCopy = nullptr;

    // Counts a touch; the grab calls it.
    void increaseClick();

    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
