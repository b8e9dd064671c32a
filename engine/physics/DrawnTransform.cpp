#include "engine/physics/DrawnTransform.h"

#include "engine/physics/Particle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The object itself or the nearest ancestor whose body the last step moved.
const SceneObject* movingBodyAtOrAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o->body()) return o->body()->movedLastStep() ? o : nullptr;
    }
    return nullptr;
}

}  // namespace

DrawnTransform drawnTransform(const SceneObject& object, float fraction) {
    DrawnTransform world{object.position(), object.rotation(), object.lossyScale()};
    if (const Particle* p = object.particle(); p && p->movedLastStep())
        return {p->interpolatedPosition(fraction), world.rotation, world.scale};
    const SceneObject* carrier = movingBodyAtOrAbove(object);
    if (!carrier) return world;
    RigidBody::Pose pose = carrier->body()->interpolatedPose(fraction);
    if (carrier == &object) return {pose.position, pose.rotation, world.scale};
    // The object's place in the carrier's frame, then that frame at its drawn pose.
    Vec2 inCarrier = carrier->inverseTransformPoint(world.position);
    Affine drawnCarrier = Affine::fromTrs(pose.position, pose.rotation, carrier->lossyScale());
    return {drawnCarrier.apply(inCarrier), world.rotation - carrier->rotation() + pose.rotation,
            world.scale};
}

}  // namespace engine
