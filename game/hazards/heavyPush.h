#pragma once

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

namespace game {

class stick;

// The machines' big pushes (the cannon, the washing machine, the jump pad, the coil, the
// spinner) are sized for bodies far heavier than ours: applied as they stand, they send a part
// at the engine's top speed and its joints drag the figure out of the room. So each gives a
// body the velocity it would give a body of this mass, over one step.
inline constexpr float kHeavyPushMass = 80;

// Pushes one body as above.
void heavyPush(engine::RigidBody& body, engine::Vec2 force);

// Pushes every part of the figure alike, so that it flies off whole along the push.
void heavyPush(stick& figure, engine::Vec2 force);

}  // namespace game
