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
#include "game/devices/actionPanel.h"
#include "game/devices/buttonGlobalGO.h"
#include "game/devices/deviceTable.h"

namespace game {
namespace {

const engine::Template* explosionFor(BlastLook look) {
    switch (look) {
        case BlastLook::normal:
            return &explosionTemplate();
        case BlastLook::big:
            return &bigExplosionTemplate();
        case BlastLook::none:
            break;
    }
    return nullptr;
}

const engine::Template* roundFor(Round round) {
    switch (round) {
        case Round::shell:
            return &tankShellTemplate();
        case Round::bullet:
            return &bulletTemplate();
        case Round::none:
            break;
    }
    return nullptr;
}

engine::SceneObject& holderFor(engine::SceneObject& panel, const Device& device) {
    return panel.scene().createObject(std::string(device.buttonName) + "Go", &panel);
}

// The panel component of one button, on an object of its own that stays active, so that its
// sound plays on after the button hides.
void bindHandler(engine::SceneObject& panel, engine::SceneObject& button, const Device& device) {
    engine::SceneObject& holder = holderFor(panel, device);
    auto& handlers = holder.addComponent<buttonGlobalGO>();
    handlers.aSource = holder.addComponent<engine::SoundSource>();
    if (!device.sound.empty()) handlers.audioClip = engine::sound(device.sound);
    // The machine gun plays the clip its source holds.
    handlers.aSource->clip = handlers.audioClip;
    handlers.explosion = explosionFor(device.explosion);
    handlers.metak = roundFor(device.metak);
    handlers.blood = &bloodTemplate();
    auto* press = button.getComponent<engine::UiButton>();
    press->bind(handlers, device.handler);
    press->setHandlerName(std::string(device.handlerName));
}

// The launcher's volley: a launcher component of its own, with the launch sound, fires from
// whichever launcher was grabbed last.
void bindVolley(engine::SceneObject& panel, engine::SceneObject& button, const Device& device) {
    engine::SceneObject& holder = holderFor(panel, device);
    holder.addComponent<engine::SoundSource>().clip = engine::sound(device.sound);
    auto& volley = holder.addComponent<RaketniSistem>();
    volley.raketa = &missileTemplate();
    auto* press = button.getComponent<engine::UiButton>();
    press->bind(volley, &RaketniSistem::Fire);
    press->setHandlerName(std::string(device.handlerName));
}

}  // namespace

void buildDevicePanel(engine::SceneObject& canvas, display& hub) {
    // Under the control bar, left of the play controls that start its second row, the size of
    // the bar's controls and as far apart: the row reaches across less than half the window and,
    // were every button to show, down no further than a standing figure's head. Three are as many
    // as show at once in play (the two firecrackers' and the one grabbed last).
    constexpr float kSize = 112, kPitch = 126, kEdge = 76;
    constexpr int kPlayControls = 3, kPerRow = 5;
    engine::SceneObject& panel = canvas.scene().createObject("devicePanel", &canvas);
    auto& row = panel.addComponent<actionPanel>();
    row.firstSlot = {-kEdge - kPlayControls * kPitch, -kEdge - kPitch};
    row.pitch = kPitch;
    row.perRow = kPerRow;
    int i = 0;
    for (const Device& device : devices()) {
        // Until the panel lays them out, each in the slot it has when all show.
        Placement at{{1, 1}, row.slot(i++), {kSize, kSize}};
        engine::SceneObject& button =
            makeButton(canvas, std::string(device.buttonName), at, std::string(device.icon));
        if (device.handler)
            bindHandler(panel, button, device);
        else
            bindVolley(panel, button, device);
        button.getComponent<engine::UiButton>()->givesWayToBodies = true;
        button.setActive(false);
        hub.*device.button = button;
        row.buttons.emplace_back(button);
    }
}

}  // namespace game
