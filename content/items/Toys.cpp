/*
 * Builds the inventory's toys and the small loose things some of them refer to. A toy's builder
 * assembles a grabbable body, then adds a behaviour component and, where needed, a sound source or
 * a template for what it hands out. Those secondary templates are function-local statics, so the
 * toys can keep plain pointers to them. The nunchucks differ: their root only holds two child
 * sticks, which carry the bodies and are joined by a hinge.
 */
#include "content/items/Toys.h"

#include <string>

#include "content/kit/ItemParts.h"
#include "content/kit/MachineParts.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/toys/ATM.h"
#include "game/toys/Bag.h"
#include "game/toys/Balon.h"
#include "game/toys/Bottle.h"
#include "game/toys/nuncake.h"
#include "game/toys/tank.h"

namespace game {
namespace {

using engine::Vec2;

constexpr Vec2 kStickSize{0.12f, 0.6f};
constexpr float kChainGap = 0.12f;

std::string spriteOf(const char* name) {
    return std::string("toys/") + name;
}

// A small loose thing that a prop makes: a banknote, a coin, a gift, a shard.
engine::Template loose(const char* name, Vec2 size, float mass, float damping = 0) {
    // The capture copies the name's pointer, not its text, so the name has to outlive the
    // template; the callers pass string literals.
    return {name, [=](engine::SceneObject& root) {
                buildGrabbableItem(root, spriteOf(name).c_str(), size, mass);
                root.body()->setLinearDamping(damping);
            }};
}

const engine::Template& banknote() {
    // The damping of 3 slows a note's flight; gifts and shards keep the default of 0.
    static const engine::Template t = loose("novcanica", {0.5f, 0.25f}, 0.1f, 3);
    return t;
}
const engine::Template& coin() {
    // Does not go through loose(), because a coin is a ball with a radius and not an item with a
    // width and height.
    static const engine::Template t{"novcic", [](engine::SceneObject& root) {
                                        buildGrabbableBall(root, "toys/novcic", 0.12f, 0.1f);
                                    }};
    return t;
}
const engine::Template& gift() {
    static const engine::Template t = loose("poklon", {0.5f, 0.5f}, 0.4f);
    return t;
}

void buildBalloon(engine::SceneObject& root) {
    auto& body = buildGrabbableBall(root, "toys/balon", 0.38f, 0.1f, {0, 0.2f});
    body.setGravityScale(0.12f);  // an air-filled balloon: it sinks slowly, in view
    body.setLinearDamping(1.5f);
    addSource(root, "pop");
    root.addComponent<Balon>();
}

void buildCashMachine(engine::SceneObject& root) {
    buildGrabbableItem(root, "toys/atm1", {1.0f, 1.6f}, 6);
    addSource(root, "payout");
    root.addComponent<ATM>().money = &banknote();
}

void buildSafe(engine::SceneObject& root) {
    buildGrabbableItem(root, "toys/sef1", {1.0f, 1.0f}, 8);
    root.addComponent<tank>().coinCopy = &coin();
}

void buildGiftBag(engine::SceneObject& root) {
    // The grab comes first, so that the bag sees a tap in the frame it is picked up.
    buildGrabbableItem(root, "toys/kesa", {0.7f, 0.8f}, 0.5f);
    root.addComponent<Bag>().giftOriginal = &gift();
}

void buildBottle(engine::SceneObject& root) {
    buildGrabbableItem(root, "toys/flasa", {0.22f, 0.7f}, 0.5f);
    addSource(root, "glass");
    root.addComponent<Bottle>();
}

// Returns the stick with its body already made, so that the caller can join two of them.
engine::SceneObject& nunchuckStick(engine::SceneObject& root, const char* name, float y) {
    engine::SceneObject& s = root.scene().createObject(name, &root);
    s.setLocalPosition({0, y});
    buildGrabbableItem(s, "toys/nuncake_stick", kStickSize, 0.4f);
    s.addComponent<nuncake>();
    return s;
}

// Two sticks on a short chain: the lower one swings from the top end of the upper one.
void buildNunchucks(engine::SceneObject& root) {
    // With a half length of 0.3 and a gap of 0.12, the stick centres lie at 0.36 and -0.36, and
    // their inner ends at 0.06 and -0.06.
    float half = kStickSize.y / 2;
    engine::SceneObject& upper = nunchuckStick(root, "palica1", half + kChainGap / 2);
    engine::SceneObject& lower = nunchuckStick(root, "palica2", -half - kChainGap / 2);
    // The turn is about the stick's own centre, so it stays in place and its link end points down
    // into the gap.
    upper.setLocalRotation(180);  // each picture has its chain link at the top
    auto& chain = lower.addComponent<engine::HingeJoint>();
    // Both sticks must be built by now, since the joint needs the upper one's body.
    chain.setConnectedBody(upper.body());
    // The anchor is in the lower stick's own frame: 0.36 up from a centre at -0.36 is the root's
    // origin, the middle of the chain.
    chain.setAnchor({0, half + kChainGap / 2});
}

}  // namespace

std::span<const engine::Template* const> toyTemplates() {
    static const engine::Template templates[] = {
        {"balon", buildBalloon}, {"atm1", buildCashMachine}, {"sef1", buildSafe},
        {"kesa", buildGiftBag},  {"flasa", buildBottle},     {"nuncake", buildNunchucks},
    };
    // Points into the static array above, so the pointers hold for the rest of the program.
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

std::vector<const engine::Template*> bottleShardTemplates() {
    static const engine::Template shards[] = {
        loose("staklo1", {0.2f, 0.14f}, 0.05f),
        loose("staklo2", {0.14f, 0.2f}, 0.05f),
        loose("staklo3", {0.16f, 0.12f}, 0.05f),
    };
    // The caller gets its own list, but the shards it points to are static and shared between
    // calls.
    return {&shards[0], &shards[1], &shards[2]};
}

}  // namespace game
