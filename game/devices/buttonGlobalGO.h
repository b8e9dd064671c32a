#pragma once

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SoundSource.h"
#include "engine/Template.h"

namespace game {

// The action-button panel: its handlers fire or switch the device in the pressed button's
// slot. Each handler reads this component's own fields.
class buttonGlobalGO : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    engine::SoundClip audioClip;
    const engine::Template* explosion = nullptr;
    const engine::Template* blood = nullptr;
    const engine::Template* metak = nullptr;

    // Remote detonation: blast at the device in the slot, then destroy it, empty the slot and
    // hide the button. An empty slot, or a device that is gone, does nothing.
    void onClickDetonate1();
    void onClickDetonate2();
    void onClickPetarda1();
    void onClickPetarda2();

    void inspect(engine::FieldVisitor& v) const override;
};

}  // namespace game
