/*
 * Looks up a fan's blades and sets the icon on a switch's button. A missing object or component on
 * the way gives null or leaves the image as it was.
 */
#include "game/devices/switchLook.h"

#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/devices/deviceTable.h"
#include "game/hazards/Ventilator.h"

namespace game {

Ventilator* fanBlades(const engine::SceneObject* fan) {
    engine::SceneObject* blades = fan && fan->childCount() > 0 ? fan->child(0) : nullptr;
    return blades ? blades->getComponent<Ventilator>() : nullptr;
}

void showSwitchLook(const display& hub, ObjectRef display::*button, bool on) {
    engine::SceneObject* b = (hub.*button).get();
    auto* image = b ? b->getComponent<engine::UiImage>() : nullptr;
    // The same member pointer finds the button in this hub and picks its device.
    const Device& device = deviceWithButton(button);
    if (image) image->sprite = engine::loadSprite(std::string(on ? device.iconOn : device.icon));
}

}  // namespace game
