#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class stick;

// A syringe: while held it points its needle at the nearest figure, and a poke does what its
// kind says: 1 kills, 2 and 3 give zombie forms 1 and 2, 4 tears the figure apart, 5 poisons.
class spric : public engine::Component {
  public:
    int spricNumber = 0;
    engine::SoundClip spricSound;

    void onPhysicsStep() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void inject(stick& figure, engine::Vec2 at) const;

    float rot_z = 0;
    engine::Vec2 diff;
};

}  // namespace game
