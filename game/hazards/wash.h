#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The washing machine: swallows the figure the player drags against it and 1.5 s later tosses
// a limp copy up and to a random side.
class wash : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;  // the machine's own sound
    std::vector<engine::SoundClip> clipDeath;
    bool washGo = false;
    float timer = 0;
    const engine::Template* stickCopy = nullptr;

    void onContactBegin(const engine::Contact& contact) override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void tossOut();
};

}  // namespace game
