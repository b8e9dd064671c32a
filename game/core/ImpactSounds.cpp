/*
 * Turns the physics world's impacts into one-shot sounds each frame. Both colliders of a hit
 * decide the clip, its speed decides the loudness, and all sounds share one voice.
 */
#include "game/core/ImpactSounds.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/figures.h"

namespace game {
namespace {

bool isBottle(const engine::Collider& c) {
    return c.object().name() == "flasa(Clone)";
}

}  // namespace

// Glass rings over a body, and a body thuds over anything else it meets.
const engine::SoundClip& ImpactSounds::clipFor(const engine::Collider& a,
                                               const engine::Collider& b) const {
    // The bottle is tested first, so a bottle striking a figure clinks.
    if (isBottle(a) || isBottle(b)) return clink;
    if (isFigurePart(a.object()) || isFigurePart(b.object())) return thud;
    return knock;
}

void ImpactSounds::onFrame() {
    int played = 0;
    for (const engine::Impact& hit : scene().physics().takeImpacts()) {
        engine::SoundSource* source = voice.get();
        // Stopping at the first soft hit relies on the impacts coming hardest first.
        if (played == kPerFrame || !source || hit.speed < kSoftest) break;
        // A skipped hit does not count towards kPerFrame.
        if (!hit.a || !hit.b) continue;  // gone since
        // Speed 7 gives (7 - 2) / 10 = 0.5, and 12 or more gives 1.
        float loudness = std::min((hit.speed - kSoftest) / (kHardest - kSoftest), 1.0f);
        // The floor of 0.1 takes over below speed 3, so the softest hits are not silent.
        source->playOneShot(clipFor(*hit.a, *hit.b), std::max(loudness, 0.1f));
        ++played;
    }
}

void ImpactSounds::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "thud", thud);
    show(v, "knock", knock);
    show(v, "clink", clink);
    show(v, "voice", voice);
}

}  // namespace game
