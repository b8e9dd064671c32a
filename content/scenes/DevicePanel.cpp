#include "content/scenes/DevicePanel.h"

#include "content/items/Blood.h"
#include "content/items/Explosives.h"
#include "content/items/Launchers.h"
#include "content/items/Vehicles.h"
#include "content/items/Weapons.h"
#include "content/kit/InterfaceBuilder.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/devices/RaketniSistem.h"
#include "game/devices/buttonGlobalGO.h"

namespace game {
namespace {

using Handler = void (buttonGlobalGO::*)();

// One action button: where the hub keeps it, its icon, its handler, and the sound and the look
// of its blast, and what it fires. A device's button joins the panel with its handler; until
// then the hub's field stays empty and grabbing that device shows nothing. The launcher's
// button has no panel handler: it fires the volley (bindVolley).
struct ActionButton {
    ObjectRef display::*field;
    const char* name;
    const char* icon;
    Handler handler;
    const char* handlerName;
    const char* sound = nullptr;
    const engine::Template& (*explosion)() = nullptr;
    const engine::Template& (*metak)() = nullptr;
};
const ActionButton kActionButtons[] = {
    {&display::detonateButton, "detonateButton", "ui/action_charge1",
     &buttonGlobalGO::onClickDetonate1, "onClickDetonate1", "boom", bigExplosionTemplate},
    {&display::detonate2Button, "detonate2Button", "ui/action_charge2",
     &buttonGlobalGO::onClickDetonate2, "onClickDetonate2", "boom", explosionTemplate},
    {&display::petardaButton, "petardaButton", "ui/action_petarda1",
     &buttonGlobalGO::onClickPetarda1, "onClickPetarda1", "firecracker", explosionTemplate},
    {&display::petarda2Button, "petarda2Button", "ui/action_petarda2",
     &buttonGlobalGO::onClickPetarda2, "onClickPetarda2", "firecracker", explosionTemplate},
    // Launchers, vehicles, tank guns, the mortar and the fireworks.
    {&display::raketniSistemButton, "raketniSistemButton", "ui/action_rockets", nullptr, "Fire"},
    {&display::busButton, "busButton", "ui/action_bus", &buttonGlobalGO::onClickAuto,
     "onClickAuto"},
    {&display::sankeButton, "sankeButton", "ui/action_sled", &buttonGlobalGO::onClickSanke,
     "onClickSanke"},
    {&display::tenkButton, "tenkButton", "ui/action_tank", &buttonGlobalGO::onClickTank,
     "onClickTank", "tank_shot", explosionTemplate, tankShellTemplate},
    {&display::tenkMitraljezacButton, "tenkMitraljezacButton", "ui/action_machinegun",
     &buttonGlobalGO::onClickTenkMitraljezac, "onClickTenkMitraljezac", "shot_heavy",
     explosionTemplate, bulletTemplate},
    {&display::minobacacButton, "minobacacButton", "ui/action_mortar",
     &buttonGlobalGO::onClickMinobacac, "onClickMinobacac"},
    {&display::vatrometButton, "vatrometButton", "ui/action_firework",
     &buttonGlobalGO::onClickVatromet, "onClickVatromet"},
    // The switches, which make no sound of their own and set nothing off.
    {&display::magnetButton, "magnetButton", "ui/switch_off", &buttonGlobalGO::onClickMagnet,
     "onClickMagnet"},
    {&display::ventilatorButton, "ventilatorButton", "ui/switch_off",
     &buttonGlobalGO::onClickVentilator, "onClickVentilator"},
    {&display::lampaButton, "lampaButton", "ui/lamp_off", &buttonGlobalGO::onClickLampa,
     "onClickLampa"},
    {&display::zvucnikButton, "zvucnikButton", "ui/switch_off", &buttonGlobalGO::onClickZvucnik,
     "onClickZvucnik"},
    {&display::phoneButton, "phoneButton", "ui/switch_off", &buttonGlobalGO::onClickPhone,
     "onClickPhone"},
};

// The panel component of one button, on an object of its own that stays active, so that its
// sound plays on after the button hides.
void bindHandler(engine::SceneObject& panel, engine::SceneObject& button, const ActionButton& b) {
    engine::SceneObject& holder = panel.scene().createObject(std::string(b.name) + "Go", &panel);
    auto& handlers = holder.addComponent<buttonGlobalGO>();
    handlers.aSource = holder.addComponent<engine::SoundSource>();
    if (b.sound) handlers.audioClip = engine::sound(b.sound);
    // The machine gun plays the clip its source holds.
    handlers.aSource->clip = handlers.audioClip;
    if (b.explosion) handlers.explosion = &b.explosion();
    if (b.metak) handlers.metak = &b.metak();
    handlers.blood = &bloodTemplate();
    auto* press = button.getComponent<engine::UiButton>();
    press->bind(handlers, b.handler);
    press->setHandlerName(b.handlerName);
}

// The launcher's volley: a launcher component of its own, with the launch sound, fires from
// whichever launcher was grabbed last.
void bindVolley(engine::SceneObject& panel, engine::SceneObject& button, const ActionButton& b) {
    engine::SceneObject& holder = panel.scene().createObject(std::string(b.name) + "Go", &panel);
    holder.addComponent<engine::SoundSource>().clip = engine::sound("missile_launch");
    auto& volley = holder.addComponent<RaketniSistem>();
    volley.raketa = &missileTemplate();
    auto* press = button.getComponent<engine::UiButton>();
    press->bind(volley, &RaketniSistem::Fire);
    press->setHandlerName(b.handlerName);
}

}  // namespace

void buildDevicePanel(engine::SceneObject& canvas, display& hub) {
    // Down the right edge from just above the middle, where the right thumb rests, clear of the
    // control bar above and of the inventory at the top left.
    constexpr float kSize = 128, kGap = 16, kTop = 150;
    constexpr int kPerColumn = 5;
    engine::SceneObject& panel = canvas.scene().createObject("devicePanel", &canvas);
    int i = 0;
    for (const ActionButton& b : kActionButtons) {
        float column = static_cast<float>(i / kPerColumn);
        float row = static_cast<float>(i % kPerColumn);
        Placement at{{1, 0.5f},
                     {-90 - column * (kSize + kGap), kTop - row * (kSize + kGap)},
                     {kSize, kSize}};
        engine::SceneObject& button = makeButton(canvas, b.name, at, b.icon);
        if (b.handler)
            bindHandler(panel, button, b);
        else
            bindVolley(panel, button, b);
        button.setActive(false);
        hub.*b.field = button;
        ++i;
    }
}

}  // namespace game
