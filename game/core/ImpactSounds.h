#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace engine {
class SoundSource;
}

namespace game {

// Makes the hard hits heard, on the main camera: a thud where a figure part hits something, a
// clink for the bottle and a knock for every other item, louder the harder the hit. A few a frame
// at most, the hardest, so that a heap landing does not roar.
class ImpactSounds : public engine::Component {
  public:
    static constexpr int kPerFrame = 3;
    // From the softest hit heard to one heard at full volume, in units a second.
    static constexpr float kSoftest = 2.0f;
    static constexpr float kHardest = 12.0f;

    engine::SoundClip thud;
    engine::SoundClip knock;
    engine::SoundClip clink;
    engine::Ref<engine::SoundSource> voice;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    const engine::SoundClip& clipFor(const engine::Collider& a, const engine::Collider& b) const;
};

}  // namespace game
