/*
 * Takes the barrel from armed to spent through exp. Setting exp to 1 starts the fuse; when it runs
 * out, onFrame sets 2 and calls explode in the same frame. Code that wants to skip the fuse must
 * set exp to 2 before calling explode.
 */
#include "game/hazards/bureExplode.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/blast.h"
#include "game/core/display.h"
#include "game/core/vanish.h"

namespace game {
namespace {

constexpr float kFuse = 0.2f;
constexpr float kRadius = 7;
constexpr float kPush = 10000;
constexpr float kExplosionScale = 4;

}  // namespace

void bureExplode::onFrame() {
    // The timer stands still until the barrel is armed, so the fuse runs from the arming and not
    // from the barrel's creation.
    if (exp != 1) return;
    timer += engine::time().deltaTime;
    if (timer > kFuse) {
        exp = 2;
        explode();
    }
}

void bureExplode::explode() {
    if (exp != 2) return;
    display* hub = display::find();
    blast({.centre = object().position(),
           .radius = kRadius,
           .push = kPush,
           .slowMotion = true,
           .explosionScale = kExplosionScale,
           .explosion = explosion,
           .blood = hub ? hub->krvObject : nullptr,
           .voice = aSource.get(),
           .clip = audioClip,
           .self = &object()});
    // With no clip there is no sound to wait for, so the delay is 0.
    vanish(object(), audioClip ? audioClip->seconds() : 0.0f);
    exp = 0;
}

void bureExplode::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "aSource", aSource);
    engine::show(v, "audioClip", audioClip);
    engine::show(v, "explosion", explosion);
    engine::show(v, "timer", timer);
    engine::show(v, "exp", exp);
}

}  // namespace game
