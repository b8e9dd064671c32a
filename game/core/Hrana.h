#pragma once

#include "engine/scene/Component.h"

namespace game {

// Food: pressed against a standing figure while held, it is eaten and gives health.
class Hrana : public engine::Component {
  public:
    int addHealth = 0;  // points it gives; health stops at full

    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
