#pragma once

#include <span>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

// The body, collider, picture and grab of a standing machine or hazard; upright ones cannot
// tip over.
engine::SceneObject& buildMachineBase(engine::SceneObject& root, const char* sprite,
                                      engine::Vec2 size, float mass, bool upright);

// A collider of the given size offset on the object; solid or a trigger.
void addBox(engine::SceneObject& object, engine::Vec2 size, engine::Vec2 offset, bool trigger);

// A wheel on an axle at `at` in the root's frame: its own round body pinned to the root.
// Grabbing the wheel drags the whole machine.
engine::SceneObject& addWheel(engine::SceneObject& root, const char* name, const char* sprite,
                              engine::Vec2 at, float radius, int sortingOrder);

// Lets the player drag the machine by a part with a body of its own; the bin takes the whole
// machine with it.
void gripMachineBy(engine::SceneObject& part, engine::SceneObject& root);

// A picture on a child, for looks that do not collide.
engine::SceneObject& addLook(engine::SceneObject& parent, const char* name, const char* sprite,
                             engine::Vec2 at, int sortingOrder);

// The addresses of a table of templates, for the catalog.
std::vector<const engine::Template*> pointersTo(std::span<const engine::Template> templates);

engine::SoundSource& addSource(engine::SceneObject& object, const char* clip = nullptr);

}  // namespace game
