/*
 * Builds the things a figure wears or eats and the festive set, and returns them as inventory
 * cards. Tables describe the wearables and the food, and templatesOf turns a table into an array
 * of templates with matching indices, which the card loops rely on to find the pictures. The hat
 * and the festive pieces have templates of their own. The templates are static, so repeated calls
 * give new cards that point at the same templates. The snowman and the tree carry extra looks as
 * child objects that start hidden.
 */
#include "content/items/Wearables.h"

#include <array>
#include <string>

#include "content/kit/ItemParts.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Grudva.h"
#include "game/core/Hrana.h"
#include "game/core/Naocare.h"
#include "game/core/Sesir.h"
#include "game/core/Ukras.h"

namespace game {
namespace {

using engine::Vec2;

// The worn looks are drawn at the figure's size; in the hand they show twice as big, so that a
// thumb can pick them up. The box grows with the object's scale, like the picture.
constexpr float kInHand = 2;
constexpr float kWearableMass = 0.3f;

struct Wearable {
    const char* name;
    // Serves as the card's picture too, unless card is set.
    const char* sprite;
    Vec2 size;                   // at worn size
    const char* card = nullptr;  // a picture of its own for the card, where the look alone
                                 // reads as something else (a beard alone, as a mouth)
};
const Wearable kWearables[] = {
    {"naocare1", "figure/glasses", {0.44f, 0.14f}},
    {"kapa", "figure/cap", {0.53f, 0.3f}},
    {"beard", "figure/beard", {0.44f, 0.28f}, "figure/beard_card"},
    {"maska", "figure/mask", {0.47f, 0.22f}},
    {"kravata", "figure/tie", {0.16f, 0.38f}},
};
// Kept out of the table because it gets a Sesir component, where the table's rows get Naocare.
const Wearable kHat{"sesir", "figure/hat_santa", {0.5f, 0.34f}};

void buildWearable(engine::SceneObject& root, const Wearable& w) {
    buildGrabbableItem(root, w.sprite, w.size, kWearableMass);
    // Glasses of 0.44 by 0.14 thus show as 0.88 by 0.28 in the hand, and the sizes in the table
    // can stay at worn scale.
    root.setLocalScale({kInHand, kInHand});
}

struct Food {
    const char* name;
    Vec2 size;
    // Copied into Hrana's addHealth when the food is built.
    int health;
};
const Food kFood[] = {
    {"jabuka", {0.4f, 0.42f}, 2},
    {"medenjak", {0.5f, 0.6f}, 3},
    {"kolac", {0.6f, 0.45f}, 5},
};

std::string festive(const char* name) {
    return std::string("festive/") + name;
}

void buildFood(engine::SceneObject& root, const Food& f) {
    buildGrabbableItem(root, festive(f.name).c_str(), f.size, 0.3f);
    root.addComponent<Hrana>().addHealth = f.health;
}

void buildSnowball(engine::SceneObject& root) {
    buildGrabbableBall(root, "festive/grudva", 0.2f, 0.3f);
    root.addComponent<Grudva>();
}

void addLook(engine::SceneObject& root, const char* name, const char* sprite, Vec2 at,
             bool mirrored = false) {
    engine::SceneObject& look = root.scene().createObject(name, &root);
    look.setLocalPosition(at);
    // A negative x scale flips the picture about its own centre, so one broom drawing serves both
    // hands.
    if (mirrored) look.setLocalScale({-1, 1});
    auto& renderer = look.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = 16;
    // Hidden from the start: a new snowman has neither brooms nor hat, and a new tree is bare.
    look.setActive(false);
}

// Three balls of snow; his looks are, in order, a broom in each stick hand and the hat.
void buildSnowman(engine::SceneObject& root) {
    buildGrabbableItem(root, "festive/snesko", {1.1f, 0.9f}, 12);
    root.body()->setFreezeRotation(true);  // a target that stays standing
    // The item's own box stands in for the lowest ball and covers -1.1 to -0.2. It is fetched
    // before the circles are added, so the lookup cannot return one of them.
    root.getComponent<engine::Collider>()->setOffset({0, -0.65f});
    // The middle ball reaches from -0.35 to 0.45 and the head from 0.32 to 0.92, so the three
    // shapes overlap and leave no gap.
    root.addComponent<engine::CircleCollider>(0.4f).setOffset({0, 0.05f});
    root.addComponent<engine::CircleCollider>(0.3f).setOffset({0, 0.62f});
    addLook(root, "metla1", "festive/snesko_metla", {-0.72f, 0.05f});
    addLook(root, "metla2", "festive/snesko_metla", {0.72f, 0.05f}, true);
    // Centred 0.1 above the top of the head, which ends at 0.92.
    addLook(root, "sesir", "festive/snesko_sesir", {0.02f, 1.02f});
}

// A fir on its trunk; its looks are the baubles and the star.
void buildTree(engine::SceneObject& root) {
    buildGrabbableItem(root, "festive/christmasTree", {0.3f, 0.4f}, 10);
    // Only rotation is frozen, so the tree cannot tip over but can still be moved.
    root.body()->setFreezeRotation(true);
    // Puts the trunk's box at -1.5 to -1.1, so that its top meets the base of the triangle below.
    root.getComponent<engine::Collider>()->setOffset({0, -1.3f});  // the trunk
    root.addComponent<engine::PolygonCollider>(
        std::vector<Vec2>{{-1.05f, -1.1f}, {1.05f, -1.1f}, {0, 1.35f}});
    addLook(root, "kugle", "festive/tree_kugle", {0, -0.2f});
    // The tip of the triangle is at 1.35, so the star sits right on it.
    addLook(root, "zvezda", "festive/tree_zvezda", {0, 1.38f});
}

void buildOrnament(engine::SceneObject& root, const char* sprite, Vec2 size) {
    buildGrabbableItem(root, sprite, size, 0.1f);
    root.addComponent<Ukras>();
}

// The array's length is deduced from the table, so a new row gets its template without another
// edit.
template <size_t N, class Item, class Build>
std::array<engine::Template, N> templatesOf(const Item (&items)[N], Build build) {
    std::array<engine::Template, N> made;
    for (size_t i = 0; i < N; ++i) {
        // The lambda keeps this pointer, so the table must outlive the templates; kWearables and
        // kFood last for the whole program.
        const Item* item = &items[i];
        made[i] = {item->name, [item, build](engine::SceneObject& root) { build(root, *item); }};
    }
    return made;
}

}  // namespace

std::vector<CatalogEntry> wearableCards(int page) {
    // Made once and kept, because the cards hold pointers to these templates after the function
    // returns. The page belongs to the card and not to the template, so it may differ between
    // calls.
    static const auto wearables =
        templatesOf(kWearables, [](engine::SceneObject& root, const Wearable& w) {
            buildWearable(root, w);
            root.addComponent<Naocare>();
        });
    static const engine::Template hat{kHat.name, [](engine::SceneObject& root) {
                                          buildWearable(root, kHat);
                                          root.addComponent<Sesir>();
                                      }};
    static const auto food = templatesOf(kFood, buildFood);
    std::vector<CatalogEntry> cards;
    // One index reads both the template and its table row. The beard has a card picture and uses
    // it; the glasses have none and fall back to their sprite.
    for (size_t i = 0; i < wearables.size(); ++i)
        cards.push_back(
            {&wearables[i], page, kWearables[i].card ? kWearables[i].card : kWearables[i].sprite});
    cards.push_back({&hat, page, kHat.sprite});
    for (size_t i = 0; i < food.size(); ++i)
        cards.push_back({&food[i], page, festive(kFood[i].name)});
    return cards;
}

std::vector<CatalogEntry> festiveCards(int page) {
    // Static for the same reason as the wearables: the returned cards point at these five
    // templates.
    static const engine::Template snowball{"grudva", buildSnowball};
    static const engine::Template snowman{"snesko", buildSnowman};
    static const engine::Template tree{"christmasTree", buildTree};
    static const engine::Template bauble{"ukras1", [](engine::SceneObject& root) {
                                             buildOrnament(root, "festive/ukras1", {0.4f, 0.45f});
                                         }};
    static const engine::Template star{"ukras2", [](engine::SceneObject& root) {
                                           buildOrnament(root, "festive/ukras2", {0.5f, 0.5f});
                                       }};
    // The cards come out in this order, which is not the order of the declarations above.
    return {{&snowman, page, "festive/snesko"},
            {&tree, page, "festive/christmasTree"},
            {&bauble, page, "festive/ukras1"},
            {&star, page, "festive/ukras2"},
            {&snowball, page, "festive/grudva"}};
}

}  // namespace game
