#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The fan's blades: while switched on their axle's motor spins them and they tear apart any
// jointed figure leaning in; switched off, the motor holds them still.
class Ventilator : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;   // the cry
    engine::Ref<engine::SoundSource> aSource2;  // the blood sound
    engine::SoundClip clipBlood;
    const engine::Template* blood = nullptr;
    bool go = true;  // the fan's switch

    void onCreate() override;
    void onFrame() override;
    void onContactPersist(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void driveAxle();

    bool spinning = false;  // what the axle's motor was last set to
};

}  // namespace game
