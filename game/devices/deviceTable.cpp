/*
 * Ties instance names to hub fields, buttons, icons and panel handlers in one constant array, and
 * searches it by name or by button. At a grab, registerDevice passes the object's name to
 * deviceFor, fills the slot and shows the button through the row's member pointers, and calls isOn
 * where the row has one. The isOn functions read the flags that the panel's handlers flip and keep
 * no copy, so a gadget left running shows the right look when it is grabbed again.
 */
#include "game/devices/deviceTable.h"

#include <cstdlib>

#include "game/devices/lampa.h"
#include "game/devices/magnet.h"
#include "game/devices/switchLook.h"
#include "game/devices/zvucnik.h"
#include "game/hazards/Ventilator.h"

namespace game {
namespace {

// Like the other state functions it takes the hub only to fit SwitchState. A device without the
// component counts as off.
bool magnetIsOn(const display&, const engine::SceneObject& device) {
    const auto* m = device.getComponent<magnet>();
    return m && m->magnetOn;
}
bool fanIsOn(const display&, const engine::SceneObject& device) {
    // Goes through the same fanBlades as onClickVentilator, so both see the same flag; no blades
    // means off.
    const Ventilator* blades = fanBlades(&device);
    return blades && blades->go;
}
bool lampIsOn(const display&, const engine::SceneObject& device) {
    const auto* lamp = device.getComponent<lampa>();
    // onClickLampa sets the child light and the sprite from this same flag, so it stands for the
    // whole lamp.
    return lamp && lamp->lampaOn;
}
bool speakerIsOn(const display&, const engine::SceneObject& device) {
    const auto* speaker = device.getComponent<zvucnik>();
    // Reports the switch, not whether the source is sounding at this moment.
    return speaker && speaker->musicOn;
}
// The phone's switch is the room's snowfall.
bool snowIsOn(const display& hub, const engine::SceneObject&) {
    // The device is ignored, so every phone gives the same answer: one grabbed while snow is
    // falling shows its button as on at once.
    return hub.snowOn;
}

using B = buttonGlobalGO;
using D = display;

// The order of the rows is the order of the panel. Fields must be named in the order Device
// declares them, or the row does not compile; those left out take their defaults, such as no
// sound, no explosion and no round. One slot can serve two instances: "tenk1(Clone)" matches the
// second name of the launcher's row, so grabbing that tank replaces a launcher in
// globalRaketniSistem and shows the same button. The names carry the "(Clone)" ending because
// deviceFor compares them whole.
const Device kDevices[] = {
    {.instances = {"box(Clone)"},
     .slot = &D::globalDetonate,
     .button = &D::detonateButton,
     .buttonName = "detonateButton",
     .icon = "ui/action_charge1",
     .handler = &B::onClickDetonate1,
     .handlerName = "onClickDetonate1",
     .sound = "boom",
     .explosion = BlastLook::big},
    {.instances = {"box2(Clone)"},
     .slot = &D::globalDetonate2,
     .button = &D::detonate2Button,
     .buttonName = "detonate2Button",
     .icon = "ui/action_charge2",
     .handler = &B::onClickDetonate2,
     .handlerName = "onClickDetonate2",
     .sound = "boom",
     .explosion = BlastLook::normal},
    {.instances = {"petarda1(Clone)"},
     .slot = &D::globalPetarda,
     .button = &D::petardaButton,
     .buttonName = "petardaButton",
     .icon = "ui/action_petarda1",
     .handler = &B::onClickPetarda1,
     .handlerName = "onClickPetarda1",
     .sound = "firecracker",
     .explosion = BlastLook::normal,
     .staysAtGrab = true},
    {.instances = {"petarda2(Clone)"},
     .slot = &D::globalPetarda2,
     .button = &D::petarda2Button,
     .buttonName = "petarda2Button",
     .icon = "ui/action_petarda2",
     .handler = &B::onClickPetarda2,
     .handlerName = "onClickPetarda2",
     .sound = "firecracker",
     .explosion = BlastLook::normal,
     .staysAtGrab = true},
    // Launchers, vehicles, tank guns, the mortar and the fireworks; the launcher's button fires
    // its own volley.
    {.instances = {"raketniSistem1(Clone)", "tenk1(Clone)"},
     .slot = &D::globalRaketniSistem,
     .button = &D::raketniSistemButton,
     .buttonName = "raketniSistemButton",
     .icon = "ui/action_rockets",
     .handler = nullptr,
     .handlerName = "Fire",
     .sound = "missile_launch"},
    {.instances = {"bus1(Clone)"},
     .slot = &D::globalbusGo,
     .button = &D::busButton,
     .buttonName = "busButton",
     .icon = "ui/action_bus",
     .handler = &B::onClickAuto,
     .handlerName = "onClickAuto"},
    {.instances = {"motorneSanke(Clone)"},
     .slot = &D::globalSankeGo,
     .button = &D::sankeButton,
     .buttonName = "sankeButton",
     .icon = "ui/action_sled",
     .handler = &B::onClickSanke,
     .handlerName = "onClickSanke"},
    {.instances = {"tenk3(Clone)"},
     .slot = &D::globaltenkFire,
     .button = &D::tenkButton,
     .buttonName = "tenkButton",
     .icon = "ui/action_tank",
     .handler = &B::onClickTank,
     .handlerName = "onClickTank",
     .sound = "tank_shot",
     .explosion = BlastLook::normal,
     .metak = Round::shell},
    {.instances = {"tenk2(Clone)"},
     .slot = &D::globalTenkMitraljezac,
     .button = &D::tenkMitraljezacButton,
     .buttonName = "tenkMitraljezacButton",
     .icon = "ui/action_machinegun",
     .handler = &B::onClickTenkMitraljezac,
     .handlerName = "onClickTenkMitraljezac",
     .sound = "shot_heavy",
     .explosion = BlastLook::normal,
     .metak = Round::bullet},
    {.instances = {"minobacac1(Clone)"},
     .slot = &D::globalminobacacFire,
     .button = &D::minobacacButton,
     .buttonName = "minobacacButton",
     .icon = "ui/action_mortar",
     .handler = &B::onClickMinobacac,
     .handlerName = "onClickMinobacac"},
    {.instances = {"vatromet(Clone)"},
     .slot = &D::globalVatrometGo,
     .button = &D::vatrometButton,
     .buttonName = "vatrometButton",
     .icon = "ui/action_firework",
     .handler = &B::onClickVatromet,
     .handlerName = "onClickVatromet"},
    // The switches, which make no sound of their own and set nothing off.
    {.instances = {"magnet1(Clone)"},
     .slot = &D::globalmagnetGo,
     .button = &D::magnetButton,
     .buttonName = "magnetButton",
     .icon = "ui/magnet_off",
     .handler = &B::onClickMagnet,
     .handlerName = "onClickMagnet",
     .iconOn = "ui/magnet_on",
     .isOn = magnetIsOn},
    {.instances = {"ventilator1(Clone)"},
     .slot = &D::globalVentilatorGo,
     .button = &D::ventilatorButton,
     .buttonName = "ventilatorButton",
     .icon = "ui/fan_off",
     .handler = &B::onClickVentilator,
     .handlerName = "onClickVentilator",
     .iconOn = "ui/fan_on",
     .isOn = fanIsOn},
    {.instances = {"lampa1(Clone)"},
     .slot = &D::globallampaGo,
     .button = &D::lampaButton,
     .buttonName = "lampaButton",
     .icon = "ui/lamp_off",
     .handler = &B::onClickLampa,
     .handlerName = "onClickLampa",
     .iconOn = "ui/lamp_on",
     .isOn = lampIsOn},
    {.instances = {"zvucnik1(Clone)"},
     .slot = &D::globalzvucnikGo,
     .button = &D::zvucnikButton,
     .buttonName = "zvucnikButton",
     .icon = "ui/speaker_off",
     .handler = &B::onClickZvucnik,
     .handlerName = "onClickZvucnik",
     .iconOn = "ui/speaker_on",
     .isOn = speakerIsOn},
    {.instances = {"phone(Clone)"},
     .slot = &D::globalPhoneGo,
     .button = &D::phoneButton,
     .buttonName = "phoneButton",
     .icon = "ui/snow_off",
     .handler = &B::onClickPhone,
     .handlerName = "onClickPhone",
     .iconOn = "ui/snow_on",
     .isOn = snowIsOn},
};

}  // namespace

std::span<const Device> devices() {
    // The array lives as long as the program, so the span, and the rows that the two searches
    // return, can be kept without copying.
    return kDevices;
}

const Device& deviceWithButton(ObjectRef display::*button) {
    // Compares member pointers, not the objects they lead to, so no hub is needed. No two rows
    // share a button, so the first match is the only one.
    for (const Device& device : kDevices)
        if (device.button == button) return device;
    // Reached when a button field was added to the hub but not to the table; the program stops
    // here, as there is no row to refer to.
    std::abort();  // every button field has its row
}

const Device* deviceFor(std::string_view instanceName) {
    for (const Device& device : kDevices) {
        // Most rows give one name and leave the second view empty. Without the test for empty, an
        // object with no name would match the first such row and fill the slot of "box(Clone)".
        for (std::string_view name : device.instances)
            if (!name.empty() && name == instanceName) return &device;
    }
    // The usual result for ordinary objects; registerDevice then only checks whether the grab
    // counts as a touch on the safe or the cash machine.
    return nullptr;
}

}  // namespace game
