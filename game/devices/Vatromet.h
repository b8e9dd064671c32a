#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// A fireworks rocket: climbs straight up and bursts 0.65 s after its launch; the camera follows
// it up and back (FireworkCamera).
class Vatromet : public engine::Component {
  public:
    bool vatrometGo = false;
    // The burst's look; a colourful shower of its own rather than the blast's fireball. None
    // falls back to the hub's explosion.
    const engine::Template* burst = nullptr;

    // Plays the launch sound, climbs, then bursts with the hub's fourth bang, removes the rocket
    // and empties its slot.
    engine::Task WaitAndFire();

    void onCreate() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void burstNow();

    engine::Ref<engine::SoundSource> aSource;
};

}  // namespace game
