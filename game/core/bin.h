#pragma once

#include "engine/scene/Component.h"

namespace game {

// The trash bin on the interface: the held object dropped on it is deleted.
class bin : public engine::Component {
  public:
    bool over = false;

    void onPointerEnter() override;
    void onPointerLeave() override;
    void onFrame() override;
    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void deleteHeld();
};

}  // namespace game
