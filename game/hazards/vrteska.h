#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// The spinner: knocks figure parts hard to one side and fells the figure; knocks hand items
// more gently; leaves everything else alone.
class vrteska : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip clip;

    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

    static bool isHandItem(const engine::SceneObject& object);

  private:
    void playHit();
};

}  // namespace game
