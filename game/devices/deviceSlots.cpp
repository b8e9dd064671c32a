#include "game/devices/deviceSlots.h"

#include <string_view>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/display.h"
#include "game/core/stickPress.h"
#include "game/devices/switchLook.h"
#include "game/toys/ATM.h"
#include "game/toys/tank.h"

namespace game {
namespace {

// A slot, its button and the instances that fill it, in the order of the panel.
struct SlotRow {
    std::string_view device;
    ObjectRef display::*slot;
    ObjectRef display::*button;
};
constexpr SlotRow kSlots[] = {
    {"box(Clone)", &display::globalDetonate, &display::detonateButton},
    {"box2(Clone)", &display::globalDetonate2, &display::detonate2Button},
    {"petarda1(Clone)", &display::globalPetarda, &display::petardaButton},
    {"petarda2(Clone)", &display::globalPetarda2, &display::petarda2Button},
    {"raketniSistem1(Clone)", &display::globalRaketniSistem, &display::raketniSistemButton},
    {"tenk1(Clone)", &display::globalRaketniSistem, &display::raketniSistemButton},
    {"bus1(Clone)", &display::globalbusGo, &display::busButton},
    {"motorneSanke(Clone)", &display::globalSankeGo, &display::sankeButton},
    {"magnet1(Clone)", &display::globalmagnetGo, &display::magnetButton},
    {"ventilator1(Clone)", &display::globalVentilatorGo, &display::ventilatorButton},
    {"tenk3(Clone)", &display::globaltenkFire, &display::tenkButton},
    {"tenk2(Clone)", &display::globalTenkMitraljezac, &display::tenkMitraljezacButton},
    {"minobacac1(Clone)", &display::globalminobacacFire, &display::minobacacButton},
    {"lampa1(Clone)", &display::globallampaGo, &display::lampaButton},
    {"zvucnik1(Clone)", &display::globalzvucnikGo, &display::zvucnikButton},
    {"phone(Clone)", &display::globalPhoneGo, &display::phoneButton},
    {"vatromet(Clone)", &display::globalVatrometGo, &display::vatrometButton},
};

// The machine-gun burst leaves its button shown but switched off; a new grab switches it on.
void switchOn(const ObjectRef& button) {
    engine::SceneObject* b = button.get();
    if (!b) return;
    if (auto* image = b->getComponent<engine::UiImage>()) image->setEnabled(true);
    if (auto* press = b->getComponent<engine::UiButton>()) press->setEnabled(true);
}

void countTouch(engine::SceneObject& grabbed) {
    if (grabbed.name() == "sef1(Clone)") {
        if (auto* safe = grabbed.getComponent<tank>()) safe->increaseClick();
    } else if (grabbed.name() == "atm1(Clone)") {
        if (auto* machine = grabbed.getComponent<ATM>()) machine->IncreaseClick();
    }
}

const SlotRow* rowOf(const engine::SceneObject& o) {
    for (const SlotRow& row : kSlots)
        if (o.name() == row.device) return &row;
    return nullptr;
}

// A part of a compound device (the fan's blades) stands for the device it belongs to.
engine::SceneObject& deviceOf(engine::SceneObject& grabbed) {
    if (rowOf(grabbed)) return grabbed;
    auto* press = grabbed.getComponent<stickPress>();
    engine::SceneObject* whole = press ? press->father.get() : nullptr;
    return whole && rowOf(*whole) ? *whole : grabbed;
}

}  // namespace

void registerDevice(display& hub, engine::SceneObject& grabbed) {
    engine::SceneObject& device = deviceOf(grabbed);
    const SlotRow* row = rowOf(device);
    if (!row) {
        countTouch(grabbed);
        return;
    }
    hub.*row->slot = device;
    if (row->button == &display::tenkMitraljezacButton) switchOn(hub.*row->button);
    showGrabbedSwitchLook(hub, device);
    setActive(hub.*row->button, true);
}

}  // namespace game
