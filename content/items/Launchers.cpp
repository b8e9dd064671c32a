#include "content/items/Launchers.h"

#include <string>
#include <vector>

#include "content/items/Explosives.h"
#include "content/kit/ItemParts.h"
#include "content/kit/MachineParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/devices/FireworkBurst.h"
#include "game/devices/Missile.h"
#include "game/devices/MissileTrail.h"
#include "game/devices/SmokePuff.h"
#include "game/devices/Vatromet.h"
#include "game/devices/minobacac.h"
#include "game/devices/minobacacRaketa.h"

namespace game {
namespace {

using engine::Vec2;

// One solid part of a device's body, in the device's own frame.
struct Part {
    Vec2 size;
    Vec2 offset;
};

// A device worked from the panel: one body of several boxes, one picture, and the grab.
void buildDevice(engine::SceneObject& root, const std::string& sprite, float mass,
                 std::initializer_list<Part> parts) {
    buildGrabbableItem(root, sprite.c_str(), parts.begin()->size, mass);
    root.getComponent<engine::BoxCollider>()->setOffset(parts.begin()->offset);
    for (const Part* p = parts.begin() + 1; p != parts.end(); ++p)
        root.addComponent<engine::BoxCollider>(p->size).setOffset(p->offset);
}

// Both launchers stand on a low base under a slanted rack of tubes, which a finger can take
// hold of too; the missiles pass through the launcher they leave.
void buildLauncher(engine::SceneObject& root, const char* name) {
    buildDevice(root, std::string("devices/") + name, 30,
                {{{3.2f, 0.8f}, {0.1f, -0.45f}}, {{0.8f, 0.5f}, {0.2f, 0.2f}}});
    root.addComponent<engine::PolygonCollider>(
        std::vector<Vec2>{{0.45f, 0.8f}, {-1.55f, 1.95f}, {-1.84f, 1.45f}, {0.15f, 0.3f}});
}

// Once the player has thrown it, it goes off on what it meets, the floor and the walls too;
// fresh from its card it lies where it falls.
engine::Template bomb(const char* name, Vec2 size, float mass) {
    return {name, [=](engine::SceneObject& root) {
                root.setTag("bomb");
                buildGrabbableItem(root, (std::string("devices/") + name).c_str(), size, mass);
                root.addComponent<engine::SoundSource>();
                root.addComponent<Missile>().armed = false;
            }};
}

void buildMortar(engine::SceneObject& root) {
    buildDevice(root, "devices/minobacac1", 8,
                {{{1.2f, 0.2f}, {0, -0.4f}}, {{0.34f, 0.8f}, {0, 0.05f}}});
    root.addComponent<minobacac>().raketa = &mortarShellTemplate();
}

void buildFireworksRocket(engine::SceneObject& root) {
    buildGrabbableItem(root, "devices/vatromet", {0.26f, 1.2f}, 0.5f);
    root.addComponent<engine::SoundSource>().clip = engine::sound("firework_launch");
    root.addComponent<Vatromet>().burst = &fireworkBurstTemplate();
}

// Fast enough to cross the room, so it tests for tunnelling.
engine::RigidBody& projectileBody(engine::SceneObject& root, float mass, float gravity) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(mass);
    body.setGravityScale(gravity);
    body.setBullet(true);
    return body;
}

void addLook(engine::SceneObject& o, const char* sprite, int order) {
    auto& look = o.addComponent<engine::SpriteRenderer>();
    look.sprite = engine::loadSprite(sprite);
    look.sortingOrder = order;
}

const engine::Template& missileSmokeTemplate() {
    static const engine::Template tmpl{"raketaDim", [](engine::SceneObject& root) {
                                           addLook(root, "fx/smoke", 13);
                                           root.addComponent<SmokePuff>();
                                       }};
    return tmpl;
}

void buildMissile(engine::SceneObject& root) {
    // Heavy, so that the launch pushes send it off at 10 to 40 units a second; it falls gently,
    // as if its motor still carried it.
    projectileBody(root, 25, 0.3f);
    root.addComponent<engine::BoxCollider>(Vec2{0.9f, 0.2f});
    addLook(root, "devices/raketa", 16);
    root.addComponent<engine::SoundSource>();
    root.addComponent<Missile>();
    engine::SceneObject& flame = root.scene().createObject("flame", &root);
    flame.setLocalPosition({-0.62f, 0});
    addLook(flame, "fx/missile_flame", 15);
    auto& trail = root.addComponent<MissileTrail>();
    trail.puff = &missileSmokeTemplate();
    trail.flame = flame;
}

void buildMortarShell(engine::SceneObject& root) {
    projectileBody(root, 1.2f, 1);
    root.addComponent<engine::CircleCollider>(0.12f);
    addLook(root, "devices/minobacac_granata", 16);
    root.addComponent<engine::SoundSource>().clip = engine::sound("blast");
    root.addComponent<minobacacRaketa>().explosion = &explosionTemplate();
    root.addComponent<MissileTrail>();  // the nose follows the arc
}

}  // namespace

std::span<const engine::Template* const> launcherTemplates() {
    static const engine::Template templates[] = {
        {"raketniSistem1",
         [](engine::SceneObject& root) { buildLauncher(root, "raketniSistem1"); }},
        {"tenk1", [](engine::SceneObject& root) { buildLauncher(root, "tenk1"); }},
        bomb("bomb1", {0.6f, 0.28f}, 1),
        bomb("bomb2", {1.0f, 0.44f}, 3),
        bomb("kasikara1", {0.3f, 0.42f}, 0.6f),
        {"minobacac1", buildMortar},
        {"vatromet", buildFireworksRocket},
    };
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

const engine::Template& missileTemplate() {
    static const engine::Template tmpl{"raketa", buildMissile};
    return tmpl;
}

const engine::Template& mortarShellTemplate() {
    static const engine::Template tmpl{"minobacacRaketa", buildMortarShell};
    return tmpl;
}

const engine::Template& fireworkBurstTemplate() {
    static const engine::Template tmpl{"vatrometBurst", [](engine::SceneObject& root) {
                                           root.addComponent<engine::SoundSource>();
                                           auto& burst = root.addComponent<FireworkBurst>();
                                           burst.size = 2.5f;
                                           burst.star = engine::loadSprite("fx/star");
                                       }};
    return tmpl;
}

}  // namespace game
