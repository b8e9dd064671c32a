/*
 * Assembles machines from a base and optional parts. The base is a grabbable item whose rotation
 * may be frozen, and it has to exist before wheels or grips are added, since both take the root's
 * body. A wheel is a picture on a child object that gains its own body, collider, hinge and grip.
 */
#include "content/kit/MachineParts.h"

#include "content/kit/ItemParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/stickPress.h"

namespace game {
namespace {

// The same for every wheel, whatever its radius.
constexpr float kWheelMass = 2;

}  // namespace

engine::SceneObject& buildMachineBase(engine::SceneObject& root, const char* sprite,
                                      engine::Vec2 size, float mass, bool upright) {
    buildGrabbableItem(root, sprite, size, mass);
    // The body exists only once buildGrabbableItem has run, and that call returns nothing, so it
    // is fetched from the root.
    root.body()->setFreezeRotation(upright);
    return root;
}

void addBox(engine::SceneObject& object, engine::Vec2 size, engine::Vec2 offset, bool trigger) {
    auto& box = object.addComponent<engine::BoxCollider>(size);
    box.setOffset(offset);
    box.setTrigger(trigger);
}

engine::SceneObject& addLook(engine::SceneObject& parent, const char* name, const char* sprite,
                             engine::Vec2 at, int sortingOrder) {
    engine::SceneObject& look = parent.scene().createObject(name, &parent);
    look.setLocalPosition(at);
    auto& renderer = look.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = sortingOrder;
    return look;
}

engine::SceneObject& addWheel(engine::SceneObject& root, const char* name, const char* sprite,
                              engine::Vec2 at, float radius, int sortingOrder) {
    engine::SceneObject& wheel = addLook(root, name, sprite, at, sortingOrder);
    // Its own body, so that turning the wheel moves no fixture and keeps its contacts.
    wheel.addComponent<engine::RigidBody>().setMass(kWheelMass);
    wheel.addComponent<engine::CircleCollider>(radius);
    auto& axle = wheel.addComponent<engine::HingeJoint>();
    // The hinge ties the wheel's body to the root's, so a root without a body has nothing to pin
    // to.
    axle.setConnectedBody(root.body());
    gripMachineBy(wheel, root);
    return wheel;
}

void gripMachineBy(engine::SceneObject& part, engine::SceneObject& root) {
    auto& grip = part.addComponent<stickPress>();
    // The rig is the root's body, not the part's own, so a pull on the part moves the machine.
    grip.rig = root.body();
    grip.father = root;
}

std::vector<const engine::Template*> pointersTo(std::span<const engine::Template> templates) {
    std::vector<const engine::Template*> p;
    // Taken by reference, so the addresses are those of the table itself; it must outlive the
    // returned vector.
    for (const engine::Template& t : templates) p.push_back(&t);
    return p;
}

engine::SoundSource& addSource(engine::SceneObject& object, const char* clip) {
    auto& source = object.addComponent<engine::SoundSource>();
    // With a null clip the source is returned without one, for the caller to set.
    if (clip) source.clip = engine::sound(clip);
    return source;
}

}  // namespace game
