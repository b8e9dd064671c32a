/*
 * Holds the geometry shared by hand items and their projectiles: turning an item toward a torso,
 * launching from it, and finding the figure behind a touched part. Angles are in degrees, and an
 * item's own x axis is its forward direction. aimAtNearestTorso() sets the rotation that
 * keepUpright() and launchFrom() read, so it has to run before them.
 */
#include "game/weapons/aiming.h"

#include <cmath>

#include "engine/RigidBody.h"
#include "engine/Scene.h"
#include "game/core/display.h"
#include "game/core/stick.h"

namespace game {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

engine::SceneObject* aimAtNearestTorso(engine::SceneObject& item, engine::Vec2& diff, float& rotZ) {
    display* hub = display::find();
    engine::SceneObject* torso = hub ? hub->getNearestStick(item.position()) : nullptr;
    if (!torso) return nullptr;
    diff = (torso->position() - item.position()).normalized();
    // For a torso up and to the left by (-3, 3), diff is about (-0.71, 0.71) and the angle 135.
    rotZ = std::atan2(diff.y, diff.x) * kRadiansToDegrees;
    item.setRotation(rotZ);
    // A spin left over from a tumble would turn the item on past its aim before it is drawn.
    if (engine::RigidBody* body = item.body()) body->setAngularVelocity(0);
    return torso;
}

void keepUpright(engine::SceneObject& item) {
    float angle = rotationAngle(item);
    bool pointsLeft = angle > 90 && angle < 270;
    engine::Vec2 scale = item.localScale();
    // Built from the absolute value, so repeated calls do not flip the item back and forth: at 135
    // a y scale of 1 becomes -1 and stays -1.
    float upright = pointsLeft ? -std::fabs(scale.y) : std::fabs(scale.y);
    if (upright != scale.y) item.setLocalScale({scale.x, upright});
}

void rotateAround(engine::SceneObject& object, engine::Vec2 point, float angle) {
    object.setPosition(point + engine::rotated(object.position() - point, angle));
    object.setRotation(object.rotation() + angle);
}

bool isFigurePart(const engine::SceneObject& object) {
    return object.compareTag("telo1") || object.compareTag("stick") || object.compareTag("glava");
}

stick* figureOf(const engine::SceneObject& part) {
    engine::SceneObject* root = part.parent();
    return root ? root->getComponent<stick>() : nullptr;
}

float rotationAngle(const engine::SceneObject& item) {
    // fmod keeps the sign, so -450 gives -90 here and 270 after the shift.
    float a = std::fmod(item.rotation(), 360.0f);
    return a < 0 ? a + 360.0f : a;
}

engine::SceneObject& launchFrom(engine::SceneObject& item, const engine::Template& projectile,
                                engine::Vec2 muzzleOffset, float push) {
    engine::Vec2 from = item.position();
    engine::SceneObject& shot = item.scene().instantiate(projectile, from + muzzleOffset, 0, false);
    // With the item at (2, 1) turned by 90 and an offset of (0.5, 0), the shot moves from (2.5, 1)
    // to (2, 1.5), so the push points straight up.
    rotateAround(shot, from, rotationAngle(item));
    shot.setActive(true);
    if (engine::RigidBody* body = shot.body())
        body->addForce((shot.position() - from).normalized() * push);
    return shot;
}

}  // namespace game
