/*
 * Keeps an object's world position and box collider matched to its interface rectangle, recomputed
 * from the main camera at each physics step.
 */
#include "engine/ui/WorldFollower.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiRect.h"

namespace engine {

void WorldFollower::onPhysicsStep() {
    const UiRect* rect = object().getComponent<UiRect>();
    const Camera* camera = scene().mainCamera();
    if (!rect || !camera) return;
    UiRect::ScreenRect screen = rect->screenRect();
    Vec2 centre = camera->screenToWorld(screen.centre());
    // The rectangle is laid out from anchors, not from this position, so the move does not shift
    // the control on screen.
    if (object().position() != centre) object().setPosition(centre);

    BoxCollider* box = object().getComponent<BoxCollider>();
    Vec2 scale = object().lossyScale();
    // A scale near zero would blow up the division below; the position has already been updated by
    // then.
    if (!box || std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return;
    // The collider grows with the object's scale, so the size is given before it.
    Vec2 extent = (screen.max - screen.min) / camera->pixelsPerUnit();
    // An extent of 3 world units on an object scaled by 1.5 needs a size of 2.
    Vec2 size{extent.x / std::fabs(scale.x), extent.y / std::fabs(scale.y)};
    if (box->size() != size) box->setSize(size);
}

}  // namespace engine
