#include "content/DevicePanel.h"

#include "content/Blood.h"
#include "content/Explosives.h"
#include "content/InterfaceBuilder.h"
#include "engine/Scene.h"
#include "engine/SoundLibrary.h"
#include "engine/SoundSource.h"
#include "game/core/display.h"
#include "game/devices/buttonGlobalGO.h"

namespace game {
namespace {

using Handler = void (buttonGlobalGO::*)();

// One action button: where the hub keeps it, its icon, and for the buttons that work already
// the handler with the sound and the look of its blast.
struct ActionButton {
    ObjectRef display::*field;
    const char* name;
    const char* icon;
    Handler handler = nullptr;
    const char* handlerName = nullptr;
    const char* sound = nullptr;
    const engine::Template& (*explosion)() = nullptr;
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
    {&display::raketniSistemButton, "raketniSistemButton", "ui/action_fire"},
    {&display::busButton, "busButton", "ui/action_right"},
    {&display::sankeButton, "sankeButton", "ui/action_right"},
    {&display::magnetButton, "magnetButton", "ui/action_toggle"},
    {&display::ventilatorButton, "ventilatorButton", "ui/action_toggle"},
    {&display::tenkButton, "tenkButton", "ui/action_fire"},
    {&display::tenkMitraljezacButton, "tenkMitraljezacButton", "ui/action_fire"},
    {&display::minobacacButton, "minobacacButton", "ui/action_fire"},
    {&display::lampaButton, "lampaButton", "ui/action_toggle"},
    {&display::zvucnikButton, "zvucnikButton", "ui/action_toggle"},
    {&display::phoneButton, "phoneButton", "ui/action_toggle"},
    {&display::vatrometButton, "vatrometButton", "ui/action_up"},
};

// The panel component of one button, on an object of its own that stays active, so that its
// sound plays on after the button hides.
void bindHandler(engine::SceneObject& panel, engine::SceneObject& button, const ActionButton& b) {
    engine::SceneObject& holder = panel.scene().createObject(std::string(b.name) + "Go", &panel);
    auto& handlers = holder.addComponent<buttonGlobalGO>();
    handlers.aSource = holder.addComponent<engine::SoundSource>();
    handlers.audioClip = engine::sound(b.sound);
    handlers.explosion = &b.explosion();
    handlers.blood = &bloodTemplate();
    auto* press = button.getComponent<engine::UiButton>();
    press->bind(handlers, b.handler);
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
        Placement at{
            {1, 0.5f}, {-90 - column * (kSize + kGap), kTop - row * (kSize + kGap)}, {kSize, kSize}};
        engine::SceneObject& button = makeButton(canvas, b.name, at, b.icon);
        if (b.handler) bindHandler(panel, button, b);
        button.setActive(false);
        hub.*b.field = button;
        ++i;
    }
}

}  // namespace game
