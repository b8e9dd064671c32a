#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/core/display.h"

namespace game {

// Lays out the action buttons that show in one tidy row along the top edge, under the control
// bar and high above the floor and what stands on it, one after another leftwards in the device
// table's order with no gaps: the button of the device just grabbed is always where the row
// begins or next to the firecrackers' still showing. What a row cannot hold goes on in the next
// one under it.
class actionPanel : public engine::Component {
  public:
    // Every action button, in the device table's order.
    std::vector<ObjectRef> buttons;
    // The first slot's place (anchored to the top right), the step from slot to slot, and how
    // many slots a row has.
    engine::Vec2 firstSlot;
    float pitch = 0;
    int perRow = 1;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;
    // Where the slot lies, counted along the rows from the first.
    engine::Vec2 slot(int index) const;
};

}  // namespace game
