#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace game {

// The trash bin on the interface: the held object dropped on it is deleted, with a gulp.
class bin : public engine::Component {
  public:
    bool over = false;
    engine::SoundClip clip;

    void onPointerEnter() override;
    void onPointerLeave() override;
    void onFrame() override;
    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void deleteHeld();
};

}  // namespace game
