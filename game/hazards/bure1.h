#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The smoking barrel: puffs smoke all the time and kills any standing figure whose part enters
// its trigger.
class bure1 : public engine::Component {
  public:
    float timerCount = 0;
    const engine::Template* dim = nullptr;
    engine::Ref<engine::SoundSource> aSource;
    std::vector<engine::SoundClip> clip;

    void onFrame() override;
    void onTriggerBegin(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void puff();
};

}  // namespace game
