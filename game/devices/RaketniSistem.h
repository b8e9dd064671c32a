#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/SoundSource.h"
#include "engine/Template.h"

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
