#pragma once

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace game {

class stick;

// Turns the item so that its x axis points at the torso nearest to it, and stops its spin so
// that it stays pointing there. Returns that torso, or none (the item is left as it is).
engine::SceneObject* aimAtNearestTorso(engine::SceneObject& item, engine::Vec2& diff, float& rotZ);

// Pointing left, the item turns over as well (a mirrored y axis), so that a gun's grip, a
// drill's handle or a trumpet's valves stay on the right side instead of upside down.
void keepUpright(engine::SceneObject& item);

// Turns the object about the depth axis through the point by the angle (degrees), moving and
// turning it together.
void rotateAround(engine::SceneObject& object, engine::Vec2 point, float angle);

// A figure part is tagged "telo1", "stick" or "glava"; its parent carries the figure.
bool isFigurePart(const engine::SceneObject& object);
stick* figureOf(const engine::SceneObject& part);

// The item's rotation wrapped into [0, 360).
float rotationAngle(const engine::SceneObject& item);

// Makes an inactive instance at the item's muzzle (the offset in the item's unturned frame),
// turns it about the item with the item, activates it and pushes it away from the item with a
// force of the given size.
engine::SceneObject& launchFrom(engine::SceneObject& item, const engine::Template& projectile,
                                engine::Vec2 muzzleOffset, float push);

}  // namespace game
