/*
 * Builds the magnet, lamp, loudspeaker and phone, and hands the room's hub what they share. The
 * cards from gadgetCards point to static templates, whose builders make the items. Looks and tunes
 * that change during play are not stored on the items but put in the hub by addGadgetsToRoom,
 * which also creates the room's one snowfall.
 */
#include "content/items/Gadgets.h"

#include "content/kit/ItemParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/core/display.h"
#include "game/devices/Snowfall.h"
#include "game/devices/lampa.h"
#include "game/devices/magnet.h"
#include "game/devices/zvucnik.h"

namespace game {
namespace {

using engine::Vec2;

constexpr int kBehindItems = -5;  // over the room's walls, under everything that moves
constexpr int kOverItems = 50;

void buildMagnet(engine::SceneObject& root) {
    buildGrabbableItem(root, "gadgets/magnet1", {1.0f, 0.9f}, 15);
    root.body()->setFreezeRotation(true);  // poles down, as it hangs
    root.addComponent<magnet>();
}

// Adds a picture only, with no body or collider, so the light never pushes or catches anything.
// The new object is returned so that the caller can place it or hang another glow from it.
engine::SceneObject& addGlow(engine::SceneObject& parent, const char* name, int order,
                             float alpha) {
    engine::SceneObject& glow = parent.scene().createObject(name, &parent);
    auto& look = glow.addComponent<engine::SpriteRenderer>();
    look.sprite = engine::loadSprite("gadgets/lamp_glow");
    look.color.a = alpha;
    look.sortingOrder = order;
    return glow;
}

// A standing lamp, unlit. Its first child is the light: a warm pool on the walls behind the
// room's things and a faint warmth over them.
void buildLamp(engine::SceneObject& root) {
    buildGrabbableItem(root, "gadgets/lampa_unlit", {0.6f, 2.0f}, 4);
    root.body()->setFreezeRotation(true);  // it stands wherever it is put down
    root.addComponent<lampa>();
    engine::SceneObject& light = addGlow(root, "svetlo", kBehindItems, 1);
    light.setLocalPosition({0, 0.62f});
    // Hung from the light, not from the lamp, so that switching the light switches both glows and
    // the lamp needs to handle just its first child.
    addGlow(light, "odsjaj", kOverItems, 0.22f);
    light.setActive(false);
}

void buildSpeaker(engine::SceneObject& root) {
    buildGrabbableItem(root, "gadgets/zvucnik", {0.8f, 1.1f}, 5);
    // No clip is set here; the tunes are in the hub's musicZvucnik.
    root.addComponent<engine::SoundSource>().loop = true;
    root.addComponent<zvucnik>();
}

void buildPhone(engine::SceneObject& root) {
    buildGrabbableItem(root, "gadgets/phone", {0.3f, 0.56f}, 0.3f);
}

void buildSnowfall(engine::Scene& scene, display& hub) {
    engine::SceneObject& snow = scene.createObject("snowParticle");
    auto& fall = snow.addComponent<Snowfall>();
    fall.looks = {engine::loadSprite("gadgets/snow1"), engine::loadSprite("gadgets/snow2"),
                  engine::loadSprite("gadgets/snow3")};
    // Built switched off, and the hub keeps the reference through which it can be turned on.
    snow.setActive(false);
    hub.snowParticle = snow;
}

}  // namespace

// The page goes into the cards alone. The templates are static, so repeated calls return cards
// that point to the same four.
std::vector<CatalogEntry> gadgetCards(int page) {
    static const engine::Template templates[] = {
        {"magnet1", buildMagnet},
        {"lampa1", buildLamp},
        {"zvucnik1", buildSpeaker},
        {"phone", buildPhone},
    };
    // The lamp's card shows it lit, though buildLamp makes it unlit.
    return {{&templates[0], page, "gadgets/magnet1"},
            {&templates[1], page, "gadgets/lampa_lit"},
            {&templates[2], page, "gadgets/zvucnik"},
            {&templates[3], page, "gadgets/phone"}};
}

void addGadgetsToRoom(engine::Scene& scene, display& hub) {
    // The order counts: index 0 is lit, index 1 unlit. The loudspeaker's pair below likewise has
    // the plain look first.
    hub.lampaLight = {engine::loadSprite("gadgets/lampa_lit"),
                      engine::loadSprite("gadgets/lampa_unlit")};
    hub.zvucnik = {engine::loadSprite("gadgets/zvucnik"),
                   engine::loadSprite("gadgets/zvucnik_bass")};
    hub.musicZvucnik = {engine::sound("carol1"), engine::sound("carol2"), engine::sound("carol3")};
    buildSnowfall(scene, hub);
}

}  // namespace game
