#pragma once

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// What one explosion is made of. The charges, firecrackers, barrels, missiles and mortar shells
// all blast the same way and differ only in these values.
struct BlastValues {
    engine::Vec2 centre{};
    float radius = 0;
    // The force every body in the radius gets, away from the centre, whatever its distance; where
    // it would throw a light body faster than 30 units a second it is eased, so that no throw
    // reaches 90.
    float push = 0;
    bool slowMotion = false;
    // The effect's scale in x and y; none keeps the template's own.
    std::optional<float> explosionScale{};
    const engine::Template* explosion = nullptr;
    // Left at the first part met of every standing figure that the blast kills.
    const engine::Template* blood = nullptr;
    engine::SoundSource* voice = nullptr;
    engine::SoundClip clip{};
    // An exploding barrel does not arm itself.
    const engine::SceneObject* self = nullptr;
};

// Kills the standing figures in the radius, arms the barrels there, pushes every body away
// from the centre (blood splashes excepted), sounds the clip and shows the effect, which it
// returns (none without an explosion template).
engine::SceneObject* blast(const BlastValues& values);

// Time scale 0.25 with the physics step along; the hub ends it. Running slow motion is not
// lengthened.
void startSlowMotion();

}  // namespace game
