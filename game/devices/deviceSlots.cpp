#include "game/devices/deviceSlots.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/display.h"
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

// The safe keeps its touch count in a tank component, hence the lookup by object name first and
// component second.
void countTouch(engine::SceneObject& grabbed) {
    if (grabbed.name() == "sef1(Clone)") {
        if (auto* safe = grabbed.getComponent<tank>()) safe->increaseClick();
    } else if (grabbed.name() == "atm1(Clone)") {
        if (auto* machine = grabbed.getComponent<ATM>()) machine->IncreaseClick();
    }
}

}  // namespace

void registerDevice(display& hub, engine::SceneObject& object) {
    const Device* device = deviceFor(object.name());
    if (!device) {
        countTouch(object);
        return;
    }
    hub.*device->slot = object;
    switchOn(hub.*device->button);
    // A switch's button takes the look of the device's own state.
    if (device->isOn) showSwitchLook(hub, device->button, device->isOn(hub, object));
    setActive(hub.*device->button, true);
}

}  // namespace game
