#pragma once

#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Scene;
class SceneObject;

// Where on screen the object's interface can be seen and hit: the overlap of the UiMasks above
// it, none when nothing clips it.
std::optional<UiRect::ScreenRect> clipOf(const SceneObject& object);

// The interface objects in drawing order, each active in the hierarchy and holding a UiRect:
// canvases by sortingOrder (then age), inside each canvas parents before children and earlier
// siblings before later ones, so that the last one drawn is the top-most.
std::vector<SceneObject*> interfaceDrawOrder(const Scene& scene);

}  // namespace engine
