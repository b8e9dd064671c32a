#include "game/devices/deviceSlots.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/display.h"
#include "game/core/stickPress.h"
#include "game/devices/deviceTable.h"
#include "game/devices/switchLook.h"
#include "game/toys/ATM.h"
#include "game/toys/tank.h"

namespace game {
namespace {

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

// A part of a compound device (the fan's blades) stands for the device it belongs to.
engine::SceneObject& deviceOf(engine::SceneObject& grabbed) {
    if (deviceFor(grabbed.name())) return grabbed;
    auto* press = grabbed.getComponent<stickPress>();
    engine::SceneObject* whole = press ? press->father.get() : nullptr;
    return whole && deviceFor(whole->name()) ? *whole : grabbed;
}

}  // namespace

void registerDevice(display& hub, engine::SceneObject& grabbed) {
    engine::SceneObject& object = deviceOf(grabbed);
    const Device* device = deviceFor(object.name());
    if (!device) {
        countTouch(grabbed);
        return;
    }
    hub.*device->slot = object;
    switchOn(hub.*device->button);
    // A switch's button takes the look of the device's own state.
    if (device->isOn) showSwitchLook(hub, device->button, device->isOn(hub, object));
    setActive(hub.*device->button, true);
}

}  // namespace game
