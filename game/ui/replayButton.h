#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The replay control: plays the last seconds back at a quarter of their speed, with the replay
// bar shown meanwhile. For a few seconds after a blast it pulses, to invite a look.
class replayButton : public engine::Component {
  public:
    static constexpr double kPulseSeconds = 4;
    static constexpr double kPulsesPerSecond = 1.5;
    static constexpr float kPulseGrowth = 0.12f;

    engine::Ref<engine::SceneObject> bar;

    void onReplayClick();
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
