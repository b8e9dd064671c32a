/*
 * Builds the hand weapons and the things they shoot or flash. Two tables describe the firearms and
 * the melee items, and one build function turns a table row into a tagged, grabbable object with a
 * sound and a puska component. The bow and the trumpet have their own templates, with other
 * behaviours and a hidden child picture. Weapons reach their bullet, arrow or spark through
 * pointers to templates that are made on first use and then kept. The template lambdas refer back
 * to the table rows, so the tables have to live as long as the templates do.
 */
#include "content/items/Weapons.h"

#include <memory>
#include <string>
#include <vector>

#include "content/kit/ItemParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Metla.h"
#include "game/weapons/Luk.h"
#include "game/weapons/Strela.h"
#include "game/weapons/Truba.h"
#include "game/weapons/metak1.h"
#include "game/weapons/puska.h"

namespace game {
namespace {

using engine::Vec2;

// One hand item: its template name, tag, size in world units and sound.
struct HandItem {
    // Also the picture's file name under "weapons/", and what buildHandItem compares to give
    // soker1 and metla their extras.
    const char* name;
    const char* tag;
    Vec2 size;
    const char* sound;
};

const HandItem kFirearms[] = {
    {"puska1", "gun", {0.7f, 0.4f}, "shot_pistol"},
    {"puska2", "gun", {0.8f, 0.4f}, "shot_pistol"},
    {"puska3", "gun", {1.5f, 0.35f}, "shot_rifle"},
    {"puska4", "gun", {1.4f, 0.35f}, "shot_shotgun"},
    {"puska5", "gun", {1.3f, 0.4f}, "shot_shotgun"},
    {"puska6", "gun", {1.2f, 0.45f}, "shot_rifle"},
    {"puska7", "gun", {0.9f, 0.45f}, "shot_heavy"},
    {"puska8", "gun", {1.2f, 0.45f}, "shot_heavy"},
    {"puska9", "gun", {1.0f, 0.45f}, "shot_festive"},
};

// These rows share the tag "noz", except soker1 and busilica1, which have tags of their own.
const HandItem kMelee[] = {
    {"noz1", "noz", {0.8f, 0.2f}, "slash"},
    {"noz2", "noz", {0.8f, 0.22f}, "slash"},
    {"grabulja1", "noz", {1.6f, 0.4f}, "hit1"},
    {"mac1", "noz", {1.3f, 0.25f}, "slash"},
    {"baklja1", "noz", {1.0f, 0.3f}, "hit2"},
    {"venac", "noz", {0.6f, 0.6f}, "hit2"},
    {"stap", "noz", {1.2f, 0.2f}, "hit1"},
    {"metla", "noz", {1.5f, 0.35f}, "hit1"},
    {"lenjir1", "noz", {1.2f, 0.15f}, "hit2"},
    {"sekira1", "noz", {1.1f, 0.45f}, "slash"},
    {"ledenica", "noz", {1.0f, 0.22f}, "slash"},
    {"lizalica", "noz", {0.9f, 0.4f}, "hit2"},
    {"star", "noz", {0.8f, 0.5f}, "hit2"},
    {"soker1", "soker", {0.9f, 0.25f}, "shock"},
    {"busilica1", "busilica", {0.9f, 0.5f}, "drill"},
    {"handlampa1", "noz", {0.8f, 0.25f}, "click"},
    {"laser1", "noz", {0.8f, 0.22f}, "click"},
};

constexpr float kItemMass = 1.0f;
// With a 0.02 s step, 1500 * 0.02 / 0.6 = 50. A heavier bullet would start slower in proportion,
// and arrows use this mass too.
constexpr float kBulletMass = 0.6f;  // the push of 1500 over one step: 50 units a second

std::string spriteOf(const char* name) {
    return std::string("weapons/") + name;
}

void addVoice(engine::SceneObject& root, const char* sound) {
    root.addComponent<engine::SoundSource>().clip = engine::sound(sound);
}

void buildHandItem(engine::SceneObject& root, const HandItem& item) {
    root.setTag(item.tag);
    std::string sprite = spriteOf(item.name);
    buildGrabbableItem(root, sprite.c_str(), item.size, kItemMass);
    addVoice(root, item.sound);
    auto& weapon = root.addComponent<puska>();
    // Both tables come through here, so a melee item holds the bullet template just as a firearm
    // does.
    weapon.metak = &bulletTemplate();
    // The name is wrapped in a string so that the text is compared; two char pointers would
    // compare addresses.
    if (std::string(item.name) == "soker1") weapon.strujaEffect = &shockEffectTemplate();
    if (std::string(item.name) == "metla") root.addComponent<Metla>();  // the snowman takes it
}

// The items must outlive the templates made from them, because the lambdas hold references to the
// rows. Passing a temporary list would leave them dangling.
std::vector<engine::Template> handItemTemplates(std::span<const HandItem> items) {
    std::vector<engine::Template> made;
    for (const HandItem& item : items) {
        made.push_back(
            {item.name, [&item](engine::SceneObject& root) { buildHandItem(root, item); }});
    }
    return made;
}

// The pointers hold only while the vector keeps its elements where they are, which is why the
// callers pass static const vectors.
std::vector<const engine::Template*> pointersTo(const std::vector<engine::Template>& templates) {
    std::vector<const engine::Template*> pointers;
    for (const engine::Template& t : templates) pointers.push_back(&t);
    return pointers;
}

// A small fast body that does not tunnel through walls.
void buildProjectile(engine::SceneObject& root, const char* sprite, Vec2 size, float gravity) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(kBulletMass);
    body.setGravityScale(gravity);
    // At 50 units a second a body covers a whole unit in a 0.02 s step, over six times the
    // bullet's length of 0.16, so without this it could pass a thin wall between two steps.
    body.setBullet(true);
    root.addComponent<engine::BoxCollider>(size);
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = 16;
}

void addHiddenChild(engine::SceneObject& root, const char* name, const char* sprite, Vec2 at) {
    engine::SceneObject& child = root.scene().createObject(name, &root);
    child.setLocalPosition(at);
    auto& renderer = child.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = 17;
    // Starts switched off, so a new bow shows no drawn arrow and a new trumpet no notes.
    child.setActive(false);
}

}  // namespace

std::span<const engine::Template* const> firearmTemplates() {
    static const std::vector<engine::Template> templates = handItemTemplates(kFirearms);
    // Must come after the templates: it stores the addresses of their finished elements.
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

std::span<const engine::Template* const> meleeTemplates() {
    static const std::vector<engine::Template> templates = handItemTemplates(kMelee);
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

const engine::Template& bulletTemplate() {
    static const engine::Template tmpl{
        "metak", [](engine::SceneObject& root) {
            // No gravity, so a bullet flies straight.
            buildProjectile(root, "weapons/bullet", {0.16f, 0.08f}, 0);
            root.addComponent<metak1>();
        }};
    return tmpl;
}

const engine::Template& arrowTemplate() {
    static const engine::Template tmpl{
        "strela", [](engine::SceneObject& root) {
            // At 0.3 of gravity an arrow bends down gently: about 1.5 units in its first second,
            // with gravity at 9.81.
            buildProjectile(root, "weapons/arrow", {1.0f, 0.12f}, 0.3f);
            root.addComponent<Strela>();
        }};
    return tmpl;
}

const engine::Template& shockEffectTemplate() {
    static const engine::Template tmpl{
        "strujaEffect", [](engine::SceneObject& root) {
            auto& renderer = root.addComponent<engine::SpriteRenderer>();
            renderer.sprite = engine::loadSprite("weapons/struja_effect");
            // Far above the 16 and 17 used for projectiles and hidden children, so the flash is
            // drawn over them.
            renderer.sortingOrder = 45;
            root.scene().destroy(root, 0.6f);  // a flash, then gone
        }};
    return tmpl;
}

const engine::Template& bowTemplate() {
    // Made outside the tables because it carries Luk in place of puska; it also sets no tag.
    static const engine::Template tmpl{
        "luk", [](engine::SceneObject& root) {
            buildGrabbableItem(root, "weapons/luk_rest", {0.4f, 1.2f}, kItemMass);
            addVoice(root, "bow");
            root.addComponent<Luk>().strela = &arrowTemplate();
            // Only a picture of an arrow on the string; the one that flies is built from
            // arrowTemplate().
            addHiddenChild(root, "strelaNaLuku", "weapons/arrow_drawn", {0.23f, 0});
        }};
    return tmpl;
}

const engine::Template& trumpetTemplate() {
    static const engine::Template tmpl{
        "truba", [](engine::SceneObject& root) {
            buildGrabbableItem(root, "weapons/truba", {1.0f, 0.4f}, kItemMass);
            addVoice(root, "trumpet");
            root.addComponent<Truba>();
            // The trumpet is 1 unit long, so its end lies at 0.5 and the notes appear 0.3 beyond
            // it and a little above.
            addHiddenChild(root, "note", "weapons/notes", {0.8f, 0.4f});
        }};
    return tmpl;
}

}  // namespace game
