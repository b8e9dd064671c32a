/*
 * Puts a projectile in its starting pose while still inactive, then activates it and pushes it
 * once.
 */
#include "game/devices/launch.h"

#include "engine/RigidBody.h"
#include "engine/Scene.h"
#include "game/weapons/aiming.h"

namespace game {

engine::SceneObject& launch(const engine::SceneObject& launcher, const engine::Template& projectile,
                            const LaunchValues& v) {
    engine::Vec2 centre = launcher.position();
    engine::SceneObject& shot =
        launcher.scene().instantiate(projectile, centre + v.offset, 0, false);
    rotateAround(shot, centre, v.turn);
    if (v.spin != 0) shot.setRotation(shot.rotation() + v.spin);
    shot.setActive(true);
    // With offset {3, 1}, no turn and a reference height of 1, the difference is {3, 0}, so the
    // push goes straight right.
    engine::Vec2 reference = centre + engine::Vec2{0, v.referenceHeight};
    if (engine::RigidBody* body = shot.body())
        body->addForce((shot.position() - reference).normalized() * v.push);
    return shot;
}

}  // namespace game
