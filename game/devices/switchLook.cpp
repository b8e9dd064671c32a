#include "game/devices/switchLook.h"

#include "engine/ui/UiImage.h"
#include "game/hazards/Ventilator.h"

namespace game {

Ventilator* fanBlades(const engine::SceneObject* fan) {
    engine::SceneObject* blades = fan && fan->childCount() > 0 ? fan->child(0) : nullptr;
    return blades ? blades->getComponent<Ventilator>() : nullptr;
}

void showSwitchLook(const ObjectRef& button, const std::vector<engine::Sprite>& looks, bool on) {
    engine::SceneObject* b = button.get();
    auto* image = b ? b->getComponent<engine::UiImage>() : nullptr;
    size_t look = on ? 1 : 0;
    if (image && look < looks.size()) image->sprite = looks[look];
}

}  // namespace game
