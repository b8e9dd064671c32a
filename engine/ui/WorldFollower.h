#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Puts an interface control into the world: before every physics step its object moves to the
// world point under the control's screen centre, and the BoxCollider on the object takes the
// control's size, so a trigger there (the bin) meets what is dragged onto the control.
class WorldFollower : public Component {
  public:
    void onPhysicsStep() override;
};

}  // namespace engine
