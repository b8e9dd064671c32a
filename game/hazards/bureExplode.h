#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The explosive barrel "bure2": a blast that reaches it arms it (exp 1), and after a 0.2 s fuse
// it explodes (exp 2) and is spent (exp 0) until its sound has played out.
class bureExplode : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip audioClip;
    const engine::Template* explosion = nullptr;
    float timer = 0;
    int exp = 0;

    // Explodes if exp is 2; does nothing otherwise.
    void explode();

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
