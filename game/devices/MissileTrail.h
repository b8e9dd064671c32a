#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// What makes a flying missile read as a rocket: its nose turns into its flight, its flame
// flickers and it leaves a trail of smoke. All of it stops once the missile has gone off.
class MissileTrail : public engine::Component {
  public:
    const engine::Template* puff = nullptr;
    engine::Ref<engine::SceneObject> flame;

    void onPhysicsStep() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    bool flying() const;

    float sincePuff = 0;
};

}  // namespace game
