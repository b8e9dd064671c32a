#include "content/items/Vehicles.h"

#include <string>
#include <vector>

#include "content/kit/ItemParts.h"
#include "content/kit/MachineParts.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/devices/Auto.h"
#include "game/weapons/metak1.h"

namespace game {
namespace {

using engine::Vec2;

// A vehicle that drives on two free wheels pinned to its body. The wheels sit inside the
// body's length, so a wall meets the body and never a wheel that could climb it.
struct Vehicle {
    const char* name;
    Vec2 bodySize;
    float bodyMass;
    float wheelRadius;
    float wheelMass;
    float wheelX;  // each side of the centre
    float wheelY;
};

const Vehicle kVehicles[] = {
    {"bus1", {3.6f, 1.3f}, 400, 0.33f, 40, 1.15f, -0.62f},
    {"motorneSanke", {2.2f, 0.7f}, 200, 0.22f, 25, 0.7f, -0.26f},
};

// Rolling drag, so that a vehicle comes to rest a few seconds after its push.
constexpr float kWheelDamping = 4;
constexpr float kBodyDamping = 1;

void addWheel(engine::SceneObject& root, const Vehicle& v, float x) {
    engine::SceneObject& wheel = root.scene().createObject("wheel", &root);
    wheel.setLocalPosition({x, v.wheelY});
    auto& body = wheel.addComponent<engine::RigidBody>();
    body.setMass(v.wheelMass);
    body.setAngularDamping(kWheelDamping);
    wheel.addComponent<engine::CircleCollider>(v.wheelRadius).setFriction(0.9f);
    auto& look = wheel.addComponent<engine::SpriteRenderer>();
    look.sprite = engine::loadSprite(std::string("devices/") + v.name + "_wheel");
    look.sortingOrder = 16;
    auto& hinge = wheel.addComponent<engine::HingeJoint>();
    hinge.setConnectedBody(root.body());
    gripMachineBy(wheel, root);
}

void buildVehicle(engine::SceneObject& root, const Vehicle& v) {
    buildGrabbableItem(root, (std::string("devices/") + v.name).c_str(), v.bodySize, v.bodyMass);
    root.body()->setLinearDamping(kBodyDamping);
    root.addComponent<Auto>();
    addWheel(root, v, -v.wheelX);
    addWheel(root, v, v.wheelX);
}

// One solid part of a tank's body, in its own frame.
struct Part {
    Vec2 size;
    Vec2 offset;
};

// A tank: hull and tracks, turret, and the barrel whose muzzle is where its shots start.
struct Tank {
    const char* name;
    Part hull, turret, barrel;
};

const Tank kTanks[] = {
    {"tenk3",
     {{4.2f, 0.95f}, {0.2f, -0.325f}},
     {{1.9f, 0.8f}, {0.3f, 0.55f}},
     {{1.85f, 0.22f}, {-1.575f, 0.85f}}},
    {"tenk2",
     {{4.2f, 0.9f}, {0.1f, -0.35f}},
     {{1.6f, 0.75f}, {0.1f, 0.475f}},
     {{2.25f, 0.2f}, {-1.875f, 0.6f}}},
};

constexpr float kTankMass = 60;

void buildTank(engine::SceneObject& root, const Tank& t) {
    buildGrabbableItem(root, (std::string("devices/") + t.name).c_str(), t.hull.size, kTankMass);
    root.getComponent<engine::BoxCollider>()->setOffset(t.hull.offset);
    for (const Part& p : {t.turret, t.barrel})
        root.addComponent<engine::BoxCollider>(p.size).setOffset(p.offset);
}

std::vector<engine::Template> buildTemplates() {
    std::vector<engine::Template> made;
    for (const Vehicle& v : kVehicles)
        made.push_back({v.name, [&v](engine::SceneObject& root) { buildVehicle(root, v); }});
    for (const Tank& t : kTanks)
        made.push_back({t.name, [&t](engine::SceneObject& root) { buildTank(root, t); }});
    return made;
}

}  // namespace

std::span<const engine::Template* const> vehicleTemplates() {
    static const std::vector<engine::Template> templates = buildTemplates();
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

const engine::Template& tankShellTemplate() {
    static const engine::Template tmpl{
        "granata", [](engine::SceneObject& root) {
            auto& body = root.addComponent<engine::RigidBody>();
            body.setMass(0.8f);
            body.setGravityScale(0);
            body.setBullet(true);
            root.addComponent<engine::BoxCollider>(Vec2{0.3f, 0.14f});
            auto& look = root.addComponent<engine::SpriteRenderer>();
            look.sprite = engine::loadSprite("devices/granata");
            look.sortingOrder = 16;
            root.addComponent<metak1>();
        }};
    return tmpl;
}

}  // namespace game
