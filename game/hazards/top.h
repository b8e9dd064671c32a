#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The cannon: swallows the figure the player drags against it, smokes while it loads, and 2 s
// later fires a limp copy out of its barrel with a bang.
class top : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip clip;
    std::vector<engine::SoundClip> clipDeath;
    bool topGo = false;
    float timer = 0;
    float timerCount = 0;
    const engine::Template* stickCopy = nullptr;
    const engine::Template* dim = nullptr;        // a smoke puff
    const engine::Template* explosion = nullptr;  // the muzzle blast

    void onContactBegin(const engine::Contact& contact) override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void smoke();
    void fire();
};

}  // namespace game
