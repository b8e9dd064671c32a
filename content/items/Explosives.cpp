/*
 * Puts together the exploding and burning items of the inventory, and the puff and blasts that go
 * with them. A template pairs a name with a function that fills an object, so listing the
 * templates builds no item yet. The item builders call buildGrabbableItem first and then add what
 * sets the item apart. The barrels hold pointers to the effect templates, which are function-local
 * statics so that those pointers stay good.
 */
#include "content/items/Explosives.h"

#include <string>
#include <vector>

#include "content/kit/ItemParts.h"
#include "content/kit/MachineParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/devices/BlastEffect.h"
#include "game/devices/Petarda.h"
#include "game/hazards/bure1.h"
#include "game/hazards/bureDim.h"
#include "game/hazards/bureExplode.h"
#include "game/hazards/bureFire.h"

namespace game {
namespace {

using engine::Vec2;

constexpr float kBarrelMass = 5;
constexpr Vec2 kBarrelSize{0.8f, 1.1f};

std::string spriteOf(const std::string& name) {
    return "explosives/" + name;
}

// A remote explosive: something to carry and set off from the device panel.
engine::Template device(const char* name, Vec2 size, float mass, bool firecracker) {
    // The lambda copies size, mass and the flag, since it runs long after this call has returned.
    // Of the name it copies only the pointer, so pass a string literal.
    return {name, [=](engine::SceneObject& root) {
                buildGrabbableItem(root, spriteOf(name).c_str(), size, mass);
                if (firecracker) root.addComponent<Petarda>();
            }};
}

void buildExplosiveBarrel(engine::SceneObject& root) {
    buildGrabbableItem(root, "explosives/bure2", kBarrelSize, kBarrelMass);
    auto& voice = root.addComponent<engine::SoundSource>();
    auto& barrel = root.addComponent<bureExplode>();
    barrel.aSource = voice;
    barrel.audioClip = engine::sound("boom");
    barrel.explosion = &explosionTemplate();
}

void buildSmokingBarrel(engine::SceneObject& root) {
    buildGrabbableItem(root, "explosives/bure1", kBarrelSize, kBarrelMass);
    // The fumes just above and around the barrel kill.
    auto& fumes = root.addComponent<engine::BoxCollider>(Vec2{1.0f, 1.5f});
    // The zone is 1.5 high and centred at 0.2, so it spans -0.55 to 0.95: level with the foot of
    // the 1.1 high barrel and 0.4 above its top.
    fumes.setOffset({0, 0.2f});
    // A solid box would keep a figure out of the fumes instead of letting it enter them.
    fumes.setTrigger(true);
    auto& voice = root.addComponent<engine::SoundSource>();
    auto& barrel = root.addComponent<bure1>();
    barrel.dim = &smokePuffTemplate();
    barrel.aSource = voice;
    barrel.clip = {engine::sound("cry3"), engine::sound("zombie")};
}

void buildFire(engine::SceneObject& root) {
    // The logs are what a finger takes hold of; the flames are only felt.
    buildGrabbableItem(root, "explosives/vatra", {1.0f, 0.4f}, 2);
    // Done before the flames are added, while the logs' box is the only one this lookup can find.
    // The logs then span -0.5 to -0.1.
    root.getComponent<engine::BoxCollider>()->setOffset({0, -0.3f});
    auto& flames = root.addComponent<engine::BoxCollider>(Vec2{0.9f, 1.0f});
    // The flames span -0.45 to 0.55, so they start inside the logs and rise 0.65 above them.
    flames.setOffset({0, 0.05f});
    flames.setTrigger(true);
    root.addComponent<bureFire>();
}

void buildExplosion(engine::SceneObject& root, float size) {
    auto& effect = root.addComponent<BlastEffect>();
    effect.size = size;
    effect.flash = engine::loadSprite("fx/blast_flash");
    effect.fire = engine::loadSprite("fx/blast_fire");
    effect.smoke = engine::loadSprite("fx/smoke");
    effect.spark = engine::loadSprite("fx/spark");
    effect.ring = engine::loadSprite("fx/blast_ring");
}

}  // namespace

std::span<const engine::Template* const> explosiveTemplates() {
    static const engine::Template templates[] = {
        device("box", {0.7f, 0.55f}, 1, false),
        device("box2", {0.9f, 0.55f}, 1.5f, false),
        device("petarda1", {0.5f, 0.2f}, 0.3f, true),
        device("petarda2", {0.6f, 0.35f}, 0.5f, true),
        {"bure2", buildExplosiveBarrel},
        {"bure1", buildSmokingBarrel},
        {"vatra", buildFire},
    };
    // The pointers lead into the static array above, so both must outlive the returned span.
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

const engine::Template& smokePuffTemplate() {
    static const engine::Template tmpl{"dim", [](engine::SceneObject& root) {
                                           auto& look = root.addComponent<engine::SpriteRenderer>();
                                           look.sprite = engine::loadSprite("fx/smoke");
                                           look.color = {0.72f, 0.82f, 0.66f, 1};
                                           // Above a figure's parts, which are drawn at 10.
                                           look.sortingOrder = 14;
                                           root.addComponent<bureDim>();
                                       }};
    return tmpl;
}

const engine::Template& explosionTemplate() {
    static const engine::Template tmpl{
        "explosion", [](engine::SceneObject& root) { buildExplosion(root, 1.2f); }};
    return tmpl;
}

const engine::Template& bigExplosionTemplate() {
    static const engine::Template tmpl{
        "explosionBig", [](engine::SceneObject& root) { buildExplosion(root, 4.0f); }};
    return tmpl;
}

}  // namespace game
