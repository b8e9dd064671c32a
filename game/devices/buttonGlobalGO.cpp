#include "game/devices/buttonGlobalGO.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"
#include "game/core/display.h"
#include "game/devices/blast.h"

namespace game {
namespace {

// One remote explosive: its slot and button on the hub and its blast.
struct Detonation {
    ObjectRef display::*slot;
    ObjectRef display::*button;
    float radius;
    float push;
    bool slowMotion;
    std::optional<float> explosionScale;
};

void detonate(const buttonGlobalGO& panel, const Detonation& row) {
    display* hub = display::find();
    engine::SceneObject* device = hub ? (hub->*row.slot).get() : nullptr;
    if (!device) return;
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
    detonate(*this, {&display::globalDetonate, &display::detonateButton, 7, 10000, true, std::nullopt});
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

void buttonGlobalGO::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
    engine::show(v, "audioClip", audioClip);
    engine::show(v, "explosion", explosion);
    engine::show(v, "blood", blood);
    engine::show(v, "metak", metak);
}

}  // namespace game
