#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The cash machine "atm1": every fourth touch pays out a banknote.
class ATM : public engine::Component {
  public:
    const engine::Template* money = nullptr;
    int clicks = 0;

    // Counts a touch; the grab calls it.
    void IncreaseClick();
    // Sounds, waits 1.2 s and drops the banknote.
    engine::Task DropMoney();

    void onCreate() override { clicks = 0; }
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
