#pragma once

#include <span>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "game/core/display.h"
#include "game/devices/buttonGlobalGO.h"

namespace game {

// What a device's button sets off, shown at the device and fired from it; the scene's builder
// picks the templates.
enum class BlastLook { none, normal, big };
enum class Round { none, shell, bullet };

// Whether a switched device is on now, for the look of its button.
using SwitchState = bool (*)(const display& hub, const engine::SceneObject& device);

// One remotely worked device, in the order of the action-button panel: what fills its slot,
// where the hub keeps it, its button, its icon and what the button does. A new device is one row
// here, its two fields on the hub, its icon under assets/sprites/ui, and its component.
struct Device {
    // The instances that fill the slot: the missile tank shares the launcher's.
    std::string_view instances[2];
    ObjectRef display::*slot;
    ObjectRef display::*button;
    std::string_view buttonName;
    // The button's picture; a switch's picture while it is off.
    std::string_view icon;
    // The panel's handler, or none for the launcher, whose button fires its own volley.
    void (buttonGlobalGO::*handler)();
    std::string_view handlerName;
    std::string_view sound{};
    BlastLook explosion = BlastLook::none;
    Round metak = Round::none;
    // The firecrackers' buttons stay when the player grabs something else.
    bool staysAtGrab = false;
    // A switch: its picture while on (the same device, lit), and whether it is on now.
    std::string_view iconOn{};
    SwitchState isOn = nullptr;
};

// Every device, in panel order.
std::span<const Device> devices();
// The device that an instance of this name fills a slot with, or none.
const Device* deviceFor(std::string_view instanceName);
// The device whose button the hub keeps in that field.
const Device& deviceWithButton(ObjectRef display::*button);

}  // namespace game
