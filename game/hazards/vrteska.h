#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/hazards/FigureTouches.h"

namespace game {

// The spinner: knocks a figure hard to one side, once for each time it hits it however many of
// its parts it meets, and fells it; knocks hand items more gently; leaves everything else
// alone.
class vrteska : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip clip;

    void onContactBegin(const engine::Contact& contact) override;
    void onContactPersist(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

    static bool isHandItem(const engine::SceneObject& object);

  private:
    void playHit();

    FigureTouches hits;
};

}  // namespace game
