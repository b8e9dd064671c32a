#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// A saw or crusher wheel: it tears apart a jointed figure that touches it and knocks every
// touching part sideways. Its axle's motor turns "drobilica1" clockwise and "drobilica2" the
// other way, at the same speed whatever leans on it.
class cirkular : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;   // the cry
    engine::Ref<engine::SoundSource> aSource2;  // the blood sound
    std::vector<engine::SoundClip> clip;        // cries
    engine::SoundClip clipBlood;
    const engine::Template* blood = nullptr;

    void onCreate() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
