#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// On the main camera: keeps a climbing fireworks rocket, then its burst, in view. The camera
// rises with the rocket as far as the burst will need, holds while the stars fall, and once the
// burst has gone it comes back down to where it was. A pan by the player takes over at once.
class FireworkCamera : public engine::Component {
  public:
    // Keeps the target in view with `reach` units of sky above it, from now until it is gone.
    void watch(engine::SceneObject& target, float reach);

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void follow(const engine::SceneObject& target);
    void comeBack();

    engine::Ref<engine::SceneObject> target_;
    float reach_ = 0;
    // The camera's height before the first rocket rose; none while the camera is the player's.
    std::optional<float> home_;
};

}  // namespace game
