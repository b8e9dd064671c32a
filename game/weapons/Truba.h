#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// The trumpet: while held it aims at the nearest figure and plays; a standing figure whose
// torso is nearer than 3 units falls for good.
class Truba : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;

    void onCreate() override;
    void onPhysicsStep() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    float rot_z = 0;
    engine::Vec2 diff;
};

}  // namespace game
