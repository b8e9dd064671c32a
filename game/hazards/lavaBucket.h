#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// A bucket of lava: a jointed figure that dips a part in cries and falls to pieces.
class lavaBucket : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;

    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
