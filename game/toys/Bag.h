#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The gift bag: every fourth tap while it is held brings out a gift above it.
class Bag : public engine::Component {
  public:
    const engine::Template* giftOriginal = nullptr;

    // Runs after the bag's grab in the same frame: the template attaches the grab first.
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    int bagCount = 0;
};

}  // namespace game
