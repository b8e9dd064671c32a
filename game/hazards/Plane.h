#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace game {

// The toy plane: flies level at a fixed speed and turns back at either side wall of the room.
class Plane : public engine::Component {
  public:
    static constexpr float kSpeed = 13;

    void onCreate() override;
    void onPhysicsStep() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

    int direction() const { return side; }

  private:
    void face();

    int side = 1;
    engine::Ref<engine::RigidBody> rb;
};

}  // namespace game
