#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SoundSource.h"

namespace game {

// A bucket of lava: a jointed figure that dips a part in cries and falls to pieces.
class lavaBucket : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;

    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
