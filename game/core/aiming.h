#pragma once

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// Turns the item so that its x axis points at the torso nearest to it, and stops its spin so
// that it stays pointing there. Returns that torso, or none (the item is left as it is).
engine::SceneObject* aimAtNearestTorso(engine::SceneObject& item, engine::Vec2& diff, float& rotZ);

// Pointing left, the item turns over as well (a mirrored y axis), so that a gun's grip, a
// drill's handle or a trumpet's valves stay on the right side instead of upside down.
void keepUpright(engine::SceneObject& item);

// Turns the object about the depth axis through the point by the angle (degrees), moving and
// turning it together.
void rotateAround(engine::SceneObject& object, engine::Vec2 point, float angle);

// The item's rotation wrapped into [0, 360).
float rotationAngle(const engine::SceneObject& item);

// How a launcher, a tank gun or a held weapon sends off its projectile.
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
// centre, activates it and pushes it once away from the reference point. It passes through the
// launcher's own colliders.
engine::SceneObject& launch(const engine::SceneObject& launcher, const engine::Template& projectile,
                            const LaunchValues& values);

// Makes an inactive instance at the item's muzzle (the offset in the item's unturned frame),
// turns it about the item with the item, activates it and pushes it away from the item with a
// force of the given size.
engine::SceneObject& launchFrom(engine::SceneObject& item, const engine::Template& projectile,
                                engine::Vec2 muzzleOffset, float push);

}  // namespace game
