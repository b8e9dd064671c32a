#include "game/devices/switchLook.h"

#include "engine/ui/UiImage.h"
#include "game/devices/lampa.h"
#include "game/devices/magnet.h"
#include "game/devices/zvucnik.h"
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

void showGrabbedSwitchLook(const display& hub, const engine::SceneObject& device) {
    const std::string& name = device.name();
    if (name == "magnet1(Clone)") {
        if (auto* m = device.getComponent<magnet>())
            showSwitchLook(hub.magnetButton, hub.magnetOn, m->magnetOn);
    } else if (name == "ventilator1(Clone)") {
        if (Ventilator* blades = fanBlades(&device))
            showSwitchLook(hub.ventilatorButton, hub.magnetOn, blades->go);
    } else if (name == "lampa1(Clone)") {
        if (auto* lamp = device.getComponent<lampa>())
            showSwitchLook(hub.lampaButton, hub.lampaOn, lamp->lampaOn);
    } else if (name == "zvucnik1(Clone)") {
        if (auto* speaker = device.getComponent<zvucnik>())
            showSwitchLook(hub.zvucnikButton, hub.magnetOn, speaker->musicOn);
    } else if (name == "phone(Clone)") {
        showSwitchLook(hub.phoneButton, hub.magnetOn, hub.snowOn);
    }
}

}  // namespace game
