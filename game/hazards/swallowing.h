#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace game {

class stick;

// The cannon's and the washing machine's intake. When the touching part belongs to the figure
// the player is dragging (and the machine itself is not held), the figure is destroyed, the drag
// ends and the figure's template is returned; otherwise none. A figure that names no template
// to be made again from is left alone.
const engine::Template* swallowDraggedFigure(const engine::SceneObject& machine,
                                             const engine::Contact& contact);

// Sends a new, active copy out limp: pushes it by the force (the whole figure, see heavyPush),
// passes the template on, makes it cry one of the cries and lists it with the spawned objects.
stick* throwOut(engine::SceneObject& copy, engine::Vec2 force, const engine::Template* myCopy,
                const std::vector<engine::SoundClip>& cries);

}  // namespace game
