#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// The volley of the launcher in the hub's launcher slot: five missiles 0.4 s apart, each pushed
// less than the one before. The launcher is found through the slot, not through this object.
class RaketniSistem : public engine::Component {
  public:
    const engine::Template* raketa = nullptr;
    engine::Ref<engine::SceneObject> raketniSistem;
    engine::Ref<engine::SoundSource> aSource;
    int d = 4;

    // Fires the first missile and starts the rest; an empty slot does nothing. Leaves the slot
    // and the button as they are.
    void Fire();
    // Fires the rest of the volley from the launcher that Fire stored.
    engine::Task WaitAndFire();

    void onCreate() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void launchOne(engine::SceneObject& launcher, float push);
};

}  // namespace game
