#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RigidBody.h"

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
