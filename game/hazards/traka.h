#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace game {

// A conveyor roller: its body turns clockwise at a fixed rate whatever rests on it, so the
// load is carried to the right.
class traka : public engine::Component {
  public:
    static constexpr float kSpin = -2000;  // degrees a second

    engine::Ref<engine::RigidBody> rig;

    void onStart() override;
    void onPhysicsStep() override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
