/*
 * Fires a volley from the launcher in the hub's slot. Fire launches the first missile at once,
 * stores the launcher and starts WaitAndFire, which launches the others at intervals while d
 * counts them down. Both go through launchOne, which adds the sound and the flash.
 */
#include "game/devices/RaketniSistem.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/aiming.h"
#include "game/core/display.h"

namespace game {
namespace {

constexpr float kFirstPush = 50000;
constexpr float kInterval = 0.4f;
constexpr float kEffectScale = 4;

// Later missiles are pushed less, but never below 20000.
float pushFor(int d) {
    // For d = 3, 2, 1 and 0 this gives 48000, 32000, 20000 and 20000: the last two meet the floor.
    return std::max(static_cast<float>(d) * 1.6f, 2.0f) * 10000;
}

}  // namespace

void RaketniSistem::onCreate() {
    aSource = object().getComponent<engine::SoundSource>();
}

void RaketniSistem::Fire() {
    display* hub = display::find();
    engine::SceneObject* launcher = hub ? hub->globalRaketniSistem.get() : nullptr;
    if (!launcher) return;
    d = 4;
    raketniSistem = *launcher;
    launchOne(*launcher, kFirstPush);
    startRoutine(WaitAndFire());
}

engine::Task RaketniSistem::WaitAndFire() {
    // d drops before each launch and is tested after it, so starting from 4 gives four more
    // missiles, the last with d at 0.
    do {
        co_await engine::wait(kInterval);
        --d;
        engine::SceneObject* launcher = raketniSistem.get();
        // The launcher may be gone after the wait; the rest of the volley is then dropped.
        if (!launcher) co_return;
        launchOne(*launcher, pushFor(d));
    } while (d > 0);
}

void RaketniSistem::launchOne(engine::SceneObject& launcher, float push) {
    if (!raketa) return;
    engine::SceneObject& missile = launch(launcher, *raketa,
                                          {.offset = {2.3f, 0.4f},
                                           .turn = launcher.rotation() + 130,
                                           .referenceHeight = 0.83f,
                                           .push = push});
    if (engine::SoundSource* voice = aSource.get()) voice->play();
    display* hub = display::find();
    if (!hub || !hub->explosion) return;
    engine::SceneObject& flash = scene().instantiate(*hub->explosion, missile.position(), 0, false);
    // Scaled before it is switched on, so the flash has its full size from the start.
    flash.setLocalScale({kEffectScale, kEffectScale});
    flash.setActive(true);
}

void RaketniSistem::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "raketa", raketa);
    engine::show(v, "raketniSistem", raketniSistem);
    engine::show(v, "aSource", aSource);
    engine::show(v, "d", d);
}

}  // namespace game
