#pragma once

#include "engine/scene/Component.h"

namespace game {

// The lamp; its first child is its light. The panel's switch lights it and puts it out.
class lampa : public engine::Component {
  public:
    bool lampaOn = false;

    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
