#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/hazards/FigureTouches.h"

namespace game {

// The shock coil: every part of a figure ("Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)")
// that enters it kills the figure and throws sparks; the figure is jolted sideways once for each
// time it falls in, however many of its parts enter.
class tesla : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip clip;
    std::vector<engine::SoundClip> stickClip;  // cries of the shocked figure
    const engine::Template* struja = nullptr;  // a spark

    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerPersist(engine::Collider& other) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void spark(engine::Vec2 at);

    FigureTouches shocks;
};

}  // namespace game
