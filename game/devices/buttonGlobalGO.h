#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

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

    // Launchers, vehicles, tank guns, the mortar and the fireworks. Each works the device in its
    // slot; an empty slot, or a device that is gone, does nothing.
    // One missile (metak) from the launcher; empties the slot and hides the button.
    void onClickRaketniSistem();
    // Start the bus's or the sled's two-second drive; empty the slot and hide the button.
    void onClickAuto();
    void onClickSanke();
    // One shell (metak) from the gun tank; empties the slot and hides the button.
    void onClickTank();
    // Five bullets 0.2 s apart from the machine-gun tank; the button is shown but switched off
    // until the tank is grabbed again.
    void onClickTenkMitraljezac();
    void onClickMinobacac();
    void onClickVatromet();

    // Switched gadgets: a press turns the device in the slot on or off, and its button shows
    // which. The phone's switch is the room's snowfall and needs no phone.
    void onClickMagnet();
    void onClickVentilator();
    void onClickLampa();
    void onClickZvucnik();
    void onClickPhone();

    void inspect(engine::FieldVisitor& v) const override;

  private:
    engine::Task WaitAndShotTenkMitraljezac(engine::Ref<engine::SceneObject> tenkIspaljivacObj);
    void gunShot(engine::SceneObject& tank, bool machineGun);

    int count = 0;
};

}  // namespace game
