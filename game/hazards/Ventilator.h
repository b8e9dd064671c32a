#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SoundSource.h"
#include "engine/Template.h"

namespace game {

// The fan's blades: while switched on they spin and tear apart any jointed figure leaning in.
class Ventilator : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;   // the cry
    engine::Ref<engine::SoundSource> aSource2;  // the blood sound
    engine::SoundClip clipBlood;
    const engine::Template* blood = nullptr;
    bool go = true;  // the fan's switch

    void onFrame() override;
    void onContactPersist(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
