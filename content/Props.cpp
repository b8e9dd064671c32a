/*
 * Gives a grabbable item its common parts in one call, leaving whatever is particular to the item
 * to the caller.
 */
#include "content/Props.h"

#include "engine/BoxCollider.h"
#include "engine/RigidBody.h"
#include "engine/SpriteRenderer.h"
#include "game/core/stickPress.h"

namespace game {

void buildGrabbableItem(engine::SceneObject& root, const char* sprite, engine::Vec2 size,
                        float mass) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(mass);
    root.addComponent<engine::BoxCollider>(size);
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = 15;
    // The grab works on the body made above, so the body has to be added first.
    root.addComponent<stickPress>().rig = body;
}

}  // namespace game
