#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/hazards/FigureTouches.h"

namespace game {

// The jump pad: a figure that lands on it is shot upward, once for each landing however many of
// its parts come down on it and however fast, and the pad looks pressed for a tenth of a second.
class skakaonica : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;  // the spring

    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerPersist(engine::Collider& other) override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void showLook(size_t look);

    bool jump = false;
    float timerJump = 0;
    FigureTouches landings;
};

}  // namespace game
