/*
 * Switches off the colliders, sprite and body at once and delays only the destroy; the object
 * itself stays active, so a sound on it can play on.
 */
#include "game/core/vanish.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"

namespace game {

void vanish(engine::SceneObject& object, float linger) {
    for (engine::Collider* c : object.getComponents<engine::Collider>()) c->setEnabled(false);
    if (auto* look = object.getComponent<engine::SpriteRenderer>()) look->setEnabled(false);
    if (engine::RigidBody* body = object.body()) body->setEnabled(false);
    object.scene().destroy(object, linger);
}

}  // namespace game
