/*
 * Turns a shell's contact into a blast at its own position, then hands the object to vanish with
 * the length of the bang as the delay. The clip is taken from the shell's own sound source;
 * without one, the blast gets an empty clip and the delay is 0.
 */
#include "game/devices/minobacacRaketa.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/blast.h"
#include "game/core/display.h"
#include "game/core/vanish.h"

namespace game {
namespace {

constexpr float kRadius = 7;
constexpr float kPush = 10000;
constexpr float kEffectScale = 4;

}  // namespace

void minobacacRaketa::onContactBegin(const engine::Contact& contact) {
    // Two touches found in one step both arrive; only the first sets the shell off.
    if (!contact.collider->enabled()) return;
    display* hub = display::find();
    auto* voice = object().getComponent<engine::SoundSource>();
    engine::SoundClip bang = voice ? voice->clip : engine::SoundClip{};
    // A missing hub doesn't stop the explosion, it just leaves the blast without a blood template.
    blast({.centre = object().position(),
           .radius = kRadius,
           .push = kPush,
           .explosionScale = kEffectScale,
           .explosion = explosion,
           .blood = hub ? hub->krvObject : nullptr,
           .voice = voice,
           .clip = bang});
    vanish(object(), bang ? bang->seconds() : 0);
}

void minobacacRaketa::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "explosion", explosion);
}

}  // namespace game
