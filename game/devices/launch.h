#pragma once

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace game {

// How a launcher or a tank gun sends off its projectile.
struct LaunchValues {
    // From the launcher's centre, in its unturned frame.
    engine::Vec2 offset;
    // Degrees the projectile is turned about the launcher's centre.
    float turn = 0;
    // Degrees the projectile turns about itself afterwards.
    float spin = 0;
    // Height above the launcher's centre of the point that the push points away from; the point
    // does not turn with the launcher.
    float referenceHeight = 0;
    float push = 0;
};

// Makes an inactive projectile at the launcher's centre plus the offset, turns it about that
// centre, activates it and pushes it once away from the reference point.
engine::SceneObject& launch(const engine::SceneObject& launcher, const engine::Template& projectile,
                            const LaunchValues& values);

}  // namespace game
