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

// One action button: where the hub keeps it, its icon, its handler, and the sound and the look
// of its blast. A device's button joins the panel with its handler; until then the hub's field
// stays empty and grabbing that device shows nothing.
struct ActionButton {
    ObjectRef display::*field;
    const char* name;
    const char* icon;
    Handler handler;
    const char* handlerName;
    const char* sound;
    const engine::Template& (*explosion)();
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
        Placement at{{1, 0.5f},
                     {-90 - column * (kSize + kGap), kTop - row * (kSize + kGap)},
                     {kSize, kSize}};
        engine::SceneObject& button = makeButton(canvas, b.name, at, b.icon);
        bindHandler(panel, button, b);
        button.setActive(false);
        hub.*b.field = button;
        ++i;
    }
}

}  // namespace game
