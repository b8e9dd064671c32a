/*
 * Puts a body, a collider, a picture and a grab on a root object that the caller has made. The box
 * and the ball differ in their collider and then share addLookAndGrab. The body is made first,
 * because the grab needs it as its rig.
 */
#include "content/kit/ItemParts.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/stickPress.h"

namespace game {

namespace {

// Both callers pass the body they have just added to this same root.
void addLookAndGrab(engine::SceneObject& root, const char* sprite, engine::RigidBody& body) {
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = 15;
    root.addComponent<stickPress>().rig = body;
}

}  // namespace

void buildGrabbableItem(engine::SceneObject& root, const char* sprite, engine::Vec2 size,
                        float mass) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(mass);
    root.addComponent<engine::BoxCollider>(size);
    addLookAndGrab(root, sprite, body);
}

engine::RigidBody& buildGrabbableBall(engine::SceneObject& root, const char* sprite, float radius,
                                      float mass, engine::Vec2 offset) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(mass);
    auto& collider = root.addComponent<engine::CircleCollider>(radius);
    // A non-zero value on either axis is enough to move the circle.
    if (offset.x != 0 || offset.y != 0) collider.setOffset(offset);  // it rebuilds the fixture
    addLookAndGrab(root, sprite, body);
    return body;
}

}  // namespace game
