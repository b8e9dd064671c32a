/*
 * Turns presses on the action panel into effects on the device that the hub holds for that button.
 * registerDevice fills a slot and shows its button at a grab; a handler here looks the hub up
 * again, reads the slot and acts. One-shot actions then clear the slot and hide the button, so
 * that a second press finds nothing to work on. Switched gadgets keep both and flip a flag on the
 * device, or on the hub for the snowfall. The machine-gun burst and the fireworks go on over later
 * frames as routines.
 */
#include "game/devices/buttonGlobalGO.h"

#include <optional>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/aiming.h"
#include "game/core/blast.h"
#include "game/core/display.h"
#include "game/devices/Auto.h"
#include "game/devices/Vatromet.h"
#include "game/devices/lampa.h"
#include "game/devices/magnet.h"
#include "game/devices/minobacac.h"
#include "game/devices/switchLook.h"
#include "game/devices/zvucnik.h"
#include "game/hazards/Ventilator.h"
#include "game/weapons/metak1.h"

namespace game {
namespace {

// One remote explosive: its slot and button on the hub and its blast.
struct Detonation {
    // Pointers to members, so a row can name its fields before any hub is found; detonate applies
    // them to the live hub.
    ObjectRef display::*slot;
    ObjectRef display::*button;
    float radius;
    float push;
    bool slowMotion;
    // Empty leaves the explosion's size to blast, as only the first charge does.
    std::optional<float> explosionScale;
};

void detonate(const buttonGlobalGO& panel, const Detonation& row) {
    display* hub = display::find();
    engine::SceneObject* device = hub ? (hub->*row.slot).get() : nullptr;
    if (!device) return;
    // The blast must come before the destruction, since its centre is read from the device.
    // Clearing the slot and hiding the button come last, so no later press reaches the destroyed
    // object.
    blast({.centre = device->position(),
           .radius = row.radius,
           .push = row.push,
           .slowMotion = row.slowMotion,
           .explosionScale = row.explosionScale,
           .explosion = panel.explosion,
           .blood = panel.blood,
           .voice = panel.aSource.get(),
           .clip = panel.audioClip});
    engine::scene().destroy(*device);
    hub->*row.slot = nullptr;
    setActive(hub->*row.button, false);
}

}  // namespace

void buttonGlobalGO::onClickDetonate1() {
    detonate(*this,
             {&display::globalDetonate, &display::detonateButton, 7, 10000, true, std::nullopt});
}

void buttonGlobalGO::onClickDetonate2() {
    detonate(*this, {&display::globalDetonate2, &display::detonate2Button, 11, 10000, true, 4.0f});
}

void buttonGlobalGO::onClickPetarda1() {
    detonate(*this, {&display::globalPetarda, &display::petardaButton, 3, 1000, false, 1.5f});
}

void buttonGlobalGO::onClickPetarda2() {
    detonate(*this, {&display::globalPetarda2, &display::petarda2Button, 5, 2000, false, 1.5f});
}

// Launchers, vehicles, tank guns, the mortar and the fireworks.
namespace {

constexpr int kBurstShots = 5;
// Seconds before each shot, the first included: the five shots fall about 0.2, 0.4, 0.6, 0.8 and
// 1.0 s after the press.
constexpr float kBurstInterval = 0.2f;

// The device in the slot, or none when the hub, the slot or the device is gone.
engine::SceneObject* deviceIn(ObjectRef display::*slot) {
    display* hub = display::find();
    return hub ? (hub->*slot).get() : nullptr;
}

// Ends a one-shot action: the device must be grabbed again to act again.
void emptySlot(ObjectRef display::*slot, ObjectRef display::*button) {
    // Looks the hub up afresh, because the burst routine calls this long after its press, when the
    // hub may be gone.
    display* hub = display::find();
    if (!hub) return;
    hub->*slot = nullptr;
    setActive(hub->*button, false);
}

void showEffect(const engine::Template* effect, engine::Vec2 at, float scale) {
    if (!effect) return;
    // Made inactive and scaled before it is activated, so the effect does not start at the
    // template's own size.
    engine::SceneObject& e = engine::scene().instantiate(*effect, at, 0, false);
    e.setLocalScale({scale, scale});
    e.setActive(true);
}

void drive(ObjectRef display::*slot, ObjectRef display::*button) {
    engine::SceneObject* vehicle = deviceIn(slot);
    Auto* engine = vehicle ? vehicle->getComponent<Auto>() : nullptr;
    // A vehicle that is already driving ignores the press, and its slot and button stay as they
    // are.
    if (!engine || engine->go) return;
    engine->go = true;
    emptySlot(slot, button);
}

}  // namespace

void buttonGlobalGO::onClickRaketniSistem() {
    engine::SceneObject* launcher = deviceIn(&display::globalRaketniSistem);
    if (!launcher || !metak) return;
    // The push runs from the reference point to the missile. With an unturned launcher at (0, 0)
    // the missile starts at (-2.45, 1.4) and is pushed away from (0, 0.83), along (-2.45, 0.57):
    // to the left and about 13 degrees upwards. The spin turns only the missile itself and leaves
    // that direction alone.
    engine::SceneObject& missile = launch(*launcher, *metak,
                                          {.offset = {-2.45f, 1.4f},
                                           .turn = launcher->rotation(),
                                           .spin = -90,
                                           .referenceHeight = 0.83f,
                                           .push = 4000});
    if (engine::SoundSource* voice = aSource.get()) {
        voice->clip = audioClip;
        voice->play();
    }
    showEffect(explosion, missile.position(), 3);
    emptySlot(&display::globalRaketniSistem, &display::raketniSistemButton);
}

void buttonGlobalGO::onClickAuto() {
    drive(&display::globalbusGo, &display::busButton);
}

void buttonGlobalGO::onClickSanke() {
    drive(&display::globalSankeGo, &display::sankeButton);
}

void buttonGlobalGO::onClickTank() {
    engine::SceneObject* tank = deviceIn(&display::globaltenkFire);
    if (!tank) return;
    gunShot(*tank, false);
    emptySlot(&display::globaltenkFire, &display::tenkButton);
}

void buttonGlobalGO::onClickTenkMitraljezac() {
    display* hub = display::find();
    // A tank can only be found through a hub, so once the check below has passed, hub is not null
    // either.
    engine::SceneObject* tank = deviceIn(&display::globalTenkMitraljezac);
    if (!tank) return;
    // The routine counts its shots in this field, not in a local, so it has to be back at zero
    // before each burst.
    count = 0;
    startRoutine(WaitAndShotTenkMitraljezac(*tank));
    // Shown but neither drawn nor pressable until the tank is grabbed again.
    if (engine::SceneObject* button = hub->tenkMitraljezacButton.get()) {
        if (auto* image = button->getComponent<engine::UiImage>()) image->setEnabled(false);
        if (auto* press = button->getComponent<engine::UiButton>()) press->setEnabled(false);
    }
}

engine::Task buttonGlobalGO::WaitAndShotTenkMitraljezac(
    engine::Ref<engine::SceneObject> tenkIspaljivacObj) {
    for (;;) {
        // Waiting before the count is tested adds one more interval after the fifth shot: the slot
        // is emptied about 1.2 s after the press, not at 1.0 s.
        co_await engine::wait(kBurstInterval);
        if (count >= kBurstShots) break;
        // The reference is resolved again after each wait, because the tank may be destroyed
        // between two shots; the burst then ends at once.
        engine::SceneObject* tank = tenkIspaljivacObj.get();
        if (!tank) co_return;
        gunShot(*tank, true);
        ++count;
    }
    emptySlot(&display::globalTenkMitraljezac, &display::tenkMitraljezacButton);
}

// Both tanks shoot the same way: the shot leaves the muzzle, turned with the tank, pushed away
// from a point above the tank's centre that does not turn; the muzzle flashes.
void buttonGlobalGO::gunShot(engine::SceneObject& tank, bool machineGun) {
    if (!metak) return;
    // The offset turns with the tank but the reference height does not, so the tank's tilt also
    // bends the line of the push. Unturned, the bullet leaves along (-3.15, 0.1), almost level.
    // Turned by 90 degrees, the muzzle lies at (-0.6, -3.15) from the centre and the push runs
    // along (-0.6, -3.65).
    LaunchValues shot = machineGun ? LaunchValues{.offset = {-3.15f, 0.6f},
                                                  .turn = tank.rotation(),
                                                  .referenceHeight = 0.5f,
                                                  .push = 4000}
                                   : LaunchValues{.offset = {-2.7f, 0.85f},
                                                  .turn = tank.rotation(),
                                                  .referenceHeight = 0.83f,
                                                  .push = 2000};
    engine::SceneObject& bullet = launch(tank, *metak, shot);
    // Tells the round which tank fired it; a template without metak1 still flies, just without a
    // father.
    if (auto* round = bullet.getComponent<metak1>()) round->father = tank;
    if (machineGun) {
        showEffect(explosion, bullet.position(), 1);
        // Plays the clip that this object's own source already holds. The shell below goes through
        // aSource instead and sets its clip first, as that source may last have been given
        // another.
        if (auto* voice = object().getComponent<engine::SoundSource>()) voice->play();
        return;
    }
    if (engine::SoundSource* voice = aSource.get()) {
        voice->clip = audioClip;
        voice->play();
    }
    showEffect(explosion, bullet.position(), 4);
}

void buttonGlobalGO::onClickMinobacac() {
    engine::SceneObject* mortar = deviceIn(&display::globalminobacacFire);
    auto* gun = mortar ? mortar->getComponent<minobacac>() : nullptr;
    if (!gun) return;
    // Only raises the flag; the shot itself is left to the mortar's own component, so the slot can
    // be emptied right away.
    gun->go = true;
    emptySlot(&display::globalminobacacFire, &display::minobacacButton);
}

void buttonGlobalGO::onClickVatromet() {
    engine::SceneObject* rocket = deviceIn(&display::globalVatrometGo);
    auto* firework = rocket ? rocket->getComponent<Vatromet>() : nullptr;
    if (!firework) return;
    firework->vatrometGo = true;
    // Set upright before the routine starts, since the rocket may have been left tilted and is
    // meant to climb straight.
    rocket->setRotation(0);
    // Started on the rocket's component, not on the panel. The slot stays filled for now, as
    // WaitAndFire empties it at the burst; hiding the button is what prevents a second launch.
    firework->startRoutine(firework->WaitAndFire());
    setActive(display::find()->vatrometButton, false);
}

// Switched gadgets.
namespace {

// The component of type T on the device in the slot, or none.
template <class T>
T* slotted(const ObjectRef& slot) {
    engine::SceneObject* device = slot.get();
    return device ? device->getComponent<T>() : nullptr;
}

}  // namespace

void buttonGlobalGO::onClickMagnet() {
    display* hub = display::find();
    magnet* m = hub ? slotted<magnet>(hub->globalmagnetGo) : nullptr;
    if (!m) return;
    m->magnetOn = !m->magnetOn;
    // The look is taken from the flag just flipped, so the button and the device cannot disagree.
    showSwitchLook(*hub, &display::magnetButton, m->magnetOn);
}

void buttonGlobalGO::onClickVentilator() {
    display* hub = display::find();
    // The fan's switch is on the Ventilator that fanBlades finds from the device, so slotted is
    // not used here.
    Ventilator* blades = hub ? fanBlades(hub->globalVentilatorGo.get()) : nullptr;
    if (!blades) return;
    blades->go = !blades->go;
    showSwitchLook(*hub, &display::ventilatorButton, blades->go);
}

void buttonGlobalGO::onClickLampa() {
    constexpr size_t kLit = 0, kUnlit = 1;
    display* hub = display::find();
    lampa* lamp = hub ? slotted<lampa>(hub->globallampaGo) : nullptr;
    if (!lamp) return;
    lamp->lampaOn = !lamp->lampaOn;
    showSwitchLook(*hub, &display::lampaButton, lamp->lampaOn);
    engine::SceneObject& device = lamp->object();
    // A lamp without a child has no light to switch, but its flag, button and sprite still change.
    if (device.childCount() > 0) device.child(0)->setActive(lamp->lampaOn);
    size_t look = lamp->lampaOn ? kLit : kUnlit;
    auto* renderer = device.getComponent<engine::SpriteRenderer>();
    // An image list that is too short leaves the sprite as it was instead of reading past the end.
    if (renderer && look < hub->lampaLight.size()) renderer->sprite = hub->lampaLight[look];
}

void buttonGlobalGO::onClickZvucnik() {
    constexpr int kTunes = 3;
    display* hub = display::find();
    zvucnik* speaker = hub ? slotted<zvucnik>(hub->globalzvucnikGo) : nullptr;
    auto* voice = speaker ? speaker->object().getComponent<engine::SoundSource>() : nullptr;
    // Leaves before the flag is touched, so a speaker without a source is never shown as switched
    // on.
    if (!voice) return;
    if (speaker->musicOn) {
        voice->stop();
        speaker->musicOn = false;
    } else {
        speaker->musicOn = true;
        // A fresh draw at every switch-on: the same tune may come again.
        auto tune = static_cast<size_t>(engine::random().range(0, kTunes - 1));
        // If the hub has fewer tunes than the draw allows, the source keeps its present clip and
        // plays that.
        if (tune < hub->musicZvucnik.size()) voice->clip = hub->musicZvucnik[tune];
        voice->play();
    }
    showSwitchLook(*hub, &display::zvucnikButton, speaker->musicOn);
}

void buttonGlobalGO::onClickPhone() {
    display* hub = display::find();
    if (!hub) return;
    // Flips a flag on the hub and looks at no slot, so the snowfall goes on whatever becomes of
    // the phone.
    hub->snowOn = !hub->snowOn;
    setActive(hub->snowParticle, hub->snowOn);
    showSwitchLook(*hub, &display::phoneButton, hub->snowOn);
}

void buttonGlobalGO::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
    engine::show(v, "audioClip", audioClip);
    engine::show(v, "explosion", explosion);
    engine::show(v, "blood", blood);
    engine::show(v, "metak", metak);
    // Bullets fired so far in the running burst, or in the last one once it has ended.
    engine::show(v, "count", count);
}

}  // namespace game
