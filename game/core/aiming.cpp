/*
 * Turns items towards figures and sends projectiles off from them. launchFrom reads the item's
 * rotation at the moment of the call, so an item has to be aimed before it fires. Aiming stores
 * the plain atan2 angle, which may be negative; keepUpright and launchFrom read it back through
 * rotationAngle.
 */
#include "game/core/aiming.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {
engine::SceneObject* aimAtNearestTorso(engine::SceneObject& item, engine::Vec2& diff, float& rotZ) {
    display* hub = display::find();
    engine::SceneObject* torso = hub ? hub->getNearestStick(item.position()) : nullptr;
    // diff and rotZ stay unwritten on this path, so a caller must check the result before it reads
    // them.
    if (!torso) return nullptr;
    diff = (torso->position() - item.position()).normalized();
    rotZ = std::atan2(diff.y, diff.x) * engine::kRadToDeg;
    item.setRotation(rotZ);
    // A spin left over from a tumble would turn the item on past its aim before it is drawn.
    if (engine::RigidBody* body = item.body()) body->setAngularVelocity(0);
    return torso;
}

void keepUpright(engine::SceneObject& item) {
    float angle = rotationAngle(item);
    bool pointsLeft = angle > 90 && angle < 270;
    engine::Vec2 scale = item.localScale();
    // Built from the size of the scale, not by negating it, so repeated calls do not flip the item
    // back and forth. At exactly 90 or 270 degrees it is not mirrored.
    float upright = pointsLeft ? -std::fabs(scale.y) : std::fabs(scale.y);
    if (upright != scale.y) item.setLocalScale({scale.x, upright});
}

void rotateAround(engine::SceneObject& object, engine::Vec2 point, float angle) {
    object.setPosition(point + engine::rotated(object.position() - point, angle));
    object.setRotation(object.rotation() + angle);
}

float rotationAngle(const engine::SceneObject& item) {
    // fmod keeps the sign of its first argument: -450 gives -90, which becomes 270.
    float a = std::fmod(item.rotation(), 360.0f);
    return a < 0 ? a + 360.0f : a;
}

engine::SceneObject& launch(const engine::SceneObject& launcher, const engine::Template& projectile,
                            const LaunchValues& v) {
    engine::Vec2 centre = launcher.position();
    // Made inactive so that the turn and the spin are finished before the shot goes live.
    engine::SceneObject& shot =
        launcher.scene().instantiate(projectile, centre + v.offset, 0, false);
    rotateAround(shot, centre, v.turn);
    if (v.spin != 0) shot.setRotation(shot.rotation() + v.spin);
    shot.setActive(true);
    // A projectile leaves its launcher instead of bumping into it.
    engine::PhysicsWorld& physics = launcher.scene().physics();
    for (engine::Collider* mine : launcher.getComponents<engine::Collider>())
        for (engine::Collider* its : shot.getComponents<engine::Collider>())
            physics.ignoreCollision(*mine, *its);
    // With a height of 1 and the shot 2 to the right of the centre, the push points along (2, -1),
    // slightly downwards; with 0 it points straight from the centre to the shot.
    engine::Vec2 reference = centre + engine::Vec2{0, v.referenceHeight};
    if (engine::RigidBody* body = shot.body())
        body->addForce((shot.position() - reference).normalized() * v.push);
    return shot;
}

engine::SceneObject& launchFrom(engine::SceneObject& item, const engine::Template& projectile,
                                engine::Vec2 muzzleOffset, float push) {
    return launch(item, projectile,
                  {.offset = muzzleOffset, .turn = rotationAngle(item), .push = push});
}

}  // namespace game
