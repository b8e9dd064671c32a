#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// A laser beam that cuts a jointed figure into loose parts the moment one of them enters it.
class Laser : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;   // the cry
    engine::Ref<engine::SoundSource> aSource2;  // the hub's laser sound

    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
