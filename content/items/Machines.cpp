/*
 * Turns build functions into templates for two machines and three movers, and lists them for the
 * inventory. A builder takes an empty object, lays down a shared machine base, then adjusts the
 * collider and adds sound sources and a behaviour component. The templates sit in two constant
 * arrays; the accessors hand out pointers into them, and the cards join those pointers to a page
 * and a picture. The cannon also points at the smoke and blast templates, whose objects schedule
 * their own removal while they are being built.
 */
#include "content/items/Machines.h"

#include <vector>

#include "content/kit/MachineParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/hazards/Plane.h"
#include "game/hazards/skakaonica.h"
#include "game/hazards/top.h"
#include "game/hazards/traka.h"
#include "game/hazards/wash.h"

namespace game {
namespace {

using engine::Vec2;

constexpr float kHeavy = 30;
// The negative gravity scale makes the puff fall upwards. With gravity at 9.81 and no drag it
// climbs 0.5 * 0.08 * 9.81 * 1.2 * 1.2, a little over half a unit, before it goes.
constexpr float kSmokeLife = 1.2f, kSmokeRise = -0.08f;
constexpr float kBlastLife = 0.3f;

// Returned by value, so the cannon and the washer own separate lists of the same two clips.
std::vector<engine::SoundClip> cries() {
    return {engine::sound("cry1"), engine::sound("cry2")};
}

// A picture that lives a moment and is gone.
void buildPuff(engine::SceneObject& root, const char* sprite, float life) {
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::loadSprite(sprite);
    renderer.sortingOrder = 44;
    // Removal is booked at build time, so whoever spawns a puff has nothing to clean up.
    root.scene().destroy(root, life);
}

void buildCannon(engine::SceneObject& root) {
    buildMachineBase(root, "machines/top", {2.2f, 1.1f}, kHeavy, false);
    // Needs the base built first: the collider is used without a null check.
    root.getComponent<engine::Collider>()->setOffset({0, -0.17f});  // down to the wheels
    auto& cannon = root.addComponent<top>();
    cannon.aSource = addSource(root);
    cannon.clip = engine::sound("cannon");
    cannon.clipDeath = cries();
    // Both templates are function-local statics, so these addresses stay good for as long as a
    // cannon can exist.
    cannon.dim = &smokeTemplate();
    cannon.explosion = &muzzleBlastTemplate();
}

void buildWasher(engine::SceneObject& root) {
    buildMachineBase(root, "machines/wash", {1.5f, 1.75f}, kHeavy, false);
    auto& washer = root.addComponent<wash>();
    washer.aSource = addSource(root, "washer");
    washer.clipDeath = cries();
}

// Rollers close together under a frame, so that a lying figure's thin parts ride across.
constexpr int kRollers = 17;
// Neighbours are 0.36 apart and 0.3 thick, which leaves a slit of 0.06 between them. Their tops
// reach 0.12 + 0.15 = 0.27, well above the frame's box.
constexpr float kRollerGap = 0.36f, kRollerRadius = 0.15f, kRollerHeight = 0.12f;
constexpr float kRollerGrip = 3;  // a load takes up the rollers' speed within a hand's breadth

void buildConveyor(engine::SceneObject& root) {
    buildMachineBase(root, "machines/traka", {6.2f, 0.35f}, kHeavy, true);
    root.getComponent<engine::Collider>()->setOffset({0, -0.2f});
    // Centres the row on the frame: 16 gaps of 0.36 span 5.76, so the centres run from -2.88 to
    // 2.88 and the outer rims end at 3.03, inside the frame's half length of 3.1.
    float first = -kRollerGap * static_cast<float>(kRollers - 1) / 2;
    for (int i = 0; i < kRollers; ++i) {
        Vec2 at{first + kRollerGap * static_cast<float>(i), kRollerHeight};
        engine::SceneObject& roller =
            addWheel(root, "valjak", "machines/roller", at, kRollerRadius, 16);
        roller.getComponent<engine::Collider>()->setFriction(kRollerGrip);
        roller.addComponent<traka>();
    }
}

void buildJumpPad(engine::SceneObject& root) {
    buildMachineBase(root, "machines/skakaonica_rest", {2, 0.35f}, kHeavy, true);
    root.getComponent<engine::Collider>()->setOffset({0, -0.075f});
    addBox(root, {1.8f, 0.3f}, {0, 0.3f}, true);  // the spring's top
    root.addComponent<skakaonica>().aSource = addSource(root, "spring");
}

// The plane's rule lifts it by 0.28 every two steps; this much gravity takes exactly that away
// again over two 0.02 s steps, so it holds its height.
constexpr float kPlaneGravity = 0.28f / (9.81f * 0.02f);

void buildPlane(engine::SceneObject& root) {
    buildMachineBase(root, "machines/avion", {1.4f, 0.45f}, 1, true);
    root.body()->setGravityScale(kPlaneGravity);
    root.addComponent<Plane>();
}

const engine::Template kMachines[] = {{"top", buildCannon}, {"wash", buildWasher}};
// Keep this order in step with moverCards in machineCards, which matches pictures to movers by
// index.
const engine::Template kMovers[] = {
    {"traka", buildConveyor}, {"skakaonica", buildJumpPad}, {"avion", buildPlane}};

}  // namespace

std::span<const engine::Template* const> machineTemplates() {
    // Static because the span only refers to the vector; a local one would be gone when the caller
    // reads it.
    static const std::vector<const engine::Template*> pointers = pointersTo(kMachines);
    return pointers;
}

std::span<const engine::Template* const> moverTemplates() {
    static const std::vector<const engine::Template*> pointers = pointersTo(kMovers);
    return pointers;
}

std::vector<CatalogEntry> machineCards(int page) {
    std::vector<CatalogEntry> rows;
    // The picture path comes from the template's name, so "top" shows "machines/top", the same
    // picture its builder uses.
    for (const engine::Template* t : machineTemplates())
        rows.push_back({t, page, "machines/" + t->name});
    // The conveyor and the jump pad have card pictures of their own, while the plane reuses its
    // body's. The loop below runs to the size of kMovers, so a new mover needs a picture here too,
    // or the index runs past the end.
    const char* moverCards[] = {"machines/traka_card", "machines/skakaonica_card",
                                "machines/avion"};
    for (size_t i = 0; i < std::size(kMovers); ++i)
        rows.push_back({&kMovers[i], page, moverCards[i]});
    return rows;
}

const engine::Template& smokeTemplate() {
    static const engine::Template tmpl{"dim", [](engine::SceneObject& root) {
                                           buildPuff(root, "machines/smoke", kSmokeLife);
                                           // No collider: it only drifts up.
                                           auto& body = root.addComponent<engine::RigidBody>();
                                           body.setGravityScale(kSmokeRise);
                                       }};
    return tmpl;
}

const engine::Template& muzzleBlastTemplate() {
    static const engine::Template tmpl{"explosion", [](engine::SceneObject& root) {
                                           buildPuff(root, "machines/muzzle_blast", kBlastLife);
                                       }};
    return tmpl;
}

}  // namespace game
