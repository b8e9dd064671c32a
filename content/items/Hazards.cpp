/*
 * Assembles the machines that cut, burn, shock and strike, and lists them as templates and as
 * inventory cards. A builder starts with buildMachineBase, shifts or adds boxes to fit the
 * picture, then attaches the component that does the harm and gives it its sounds and effects.
 * Solid boxes carry or block things, while trigger boxes mark where the harm happens. Turning
 * parts are child objects with their own components. The hub receives the spark and jump pad
 * pictures separately, through fillHazardAssets.
 */
#include "content/items/Hazards.h"

#include <vector>

#include "content/items/Blood.h"
#include "content/kit/MachineParts.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/hazards/Laser.h"
#include "game/hazards/Skener.h"
#include "game/hazards/Ventilator.h"
#include "game/hazards/cirkular.h"
#include "game/hazards/lavaBucket.h"
#include "game/hazards/tesla.h"
#include "game/hazards/teslaEffect.h"
#include "game/hazards/vrteska.h"

namespace game {
namespace {

using engine::Vec2;

// Draw orders on either side of 15, the order of the fan's blades.
constexpr int kBehind = 14, kFront = 16;
constexpr float kHeavy = 30;

std::vector<engine::SoundClip> cries() {
    return {engine::sound("cry1"), engine::sound("cry2")};
}

void buildLaser(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/laser", {0.9f, 1.7f}, kHeavy, true);
    auto& laser = root.addComponent<Laser>();
    // Two sources, so that one sound can play over the other.
    laser.aSource = addSource(root);
    laser.aSource2 = addSource(root);
    // The beam runs to the right at chest height of a standing figure.
    engine::SceneObject& beam =
        addLook(root, "zraka", "hazards/laser_beam", {2.45f, 0.45f}, kFront);
    // The beam is 4 long and centred at 2.45, so it runs from 0.45, the right edge of the 0.9 wide
    // machine, to 4.45.
    addBox(beam, {4, 0.12f}, {}, true);
}

void buildScanner(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/skener", {3, 0.5f}, kHeavy, true);
    // Moved before a second box is added, so the lookup can only find the base's own. The belt
    // then spans -1.0 to -0.5, and the light, from -0.5 to 0.9, starts right on its surface.
    root.getComponent<engine::Collider>()->setOffset({0, -0.75f});  // the belt
    addBox(root, {0.5f, 1.4f}, {0, 0.2f}, true);                    // the light in the arch
    addSource(root);
    addSource(root, "scanner");
    root.addComponent<Skener>();
}

// Makes a wheel cut. The component and both sources sit on the wheel itself, so the crusher's two
// wheels bite and sound independently of each other.
void addWheelBlades(engine::SceneObject& wheel, const char* cry1, const char* cry2) {
    auto& blade = wheel.addComponent<cirkular>();
    blade.aSource = addSource(wheel);
    blade.aSource2 = addSource(wheel);
    blade.clip = {engine::sound(cry1), engine::sound(cry2)};
    blade.clipBlood = engine::sound("saw");  // the blade biting
    blade.blood = &bloodTemplate();
}

void buildFan(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/ventilator", {0.5f, 1.6f}, kHeavy, true);
    root.getComponent<engine::Collider>()->setOffset({0, -0.7f});  // the stand
    // Stand and foot both end at -1.5, so the fan rests evenly on the floor.
    addBox(root, {1.6f, 0.3f}, {0, -1.35f}, false);                // the foot
    // The blades come first: the fan's switch looks for them there.
    engine::SceneObject& blades =
        addWheel(root, "elisa", "hazards/ventilator_blades", {0, 0.6f}, 0.85f, 15);
    auto& fan = blades.addComponent<Ventilator>();
    fan.aSource = addSource(blades);
    fan.aSource2 = addSource(blades);
    fan.clipBlood = engine::sound("splat");
    fan.blood = &bloodTemplate();
    // Added after the blades to leave them the first child, and drawn at 16 so that it covers them
    // at 15.
    addLook(root, "resetka", "hazards/ventilator_grille", {0, 0.6f}, kFront);
}

void buildSaw(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/cirkular", {2.5f, 1}, kHeavy, true);
    // The base is 1 high, so its top is at 0.5. With its centre at 0.55, a little more than half
    // of the blade stands clear.
    engine::SceneObject& blade =
        addWheel(root, "drobilica1", "hazards/saw_blade", {0, 0.55f}, 0.6f, kBehind);
    addWheelBlades(blade, "cry1", "cry3");
}

void buildCrusher(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/drobilica", {3, 0.5f}, kHeavy, true);
    root.getComponent<engine::Collider>()->setOffset({0, -0.5f});
    const char* names[2] = {"drobilica1", "drobilica2"};
    for (int i = 0; i < 2; ++i) {
        // The wheels' centres lie 1.1 apart, evenly about the middle of the base.
        float x = i == 0 ? -0.55f : 0.55f;
        engine::SceneObject& wheel =
            addWheel(root, names[i], "hazards/crusher_wheel", {x, 0.3f}, 0.55f, kBehind);
        addWheelBlades(wheel, "cry2", "cry3");
    }
}

void buildLavaBucket(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/lava_bucket", {1.4f, 0.2f}, kHeavy, true);
    root.getComponent<engine::Collider>()->setOffset({0, -0.62f});  // the bottom
    addBox(root, {0.15f, 1.3f}, {-0.65f, 0}, false);
    addBox(root, {0.15f, 1.3f}, {0.65f, 0}, false);
    // The lava is 1.1 wide between walls whose inner faces are 1.15 apart. It reaches up to 0.3
    // while the walls end at 0.65, so a thing has to drop below the rim to touch it.
    addBox(root, {1.1f, 0.8f}, {0, -0.1f}, true);  // the lava
    addLook(root, "sjaj", "hazards/lava_glow", {0, 0.35f}, kBehind);
    root.addComponent<lavaBucket>().aSource = addSource(root, "sizzle");
}

void buildCoil(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/tesla", {1, 0.4f}, kHeavy, true);
    root.getComponent<engine::Collider>()->setOffset({0, -1.05f});  // the foot
    addBox(root, {0.45f, 2.1f}, {0, 0.15f}, false);                 // the coil
    // Wider than the coil by 0.575 on either side, so a figure is caught before it touches the
    // metal.
    addBox(root, {1.6f, 1.4f}, {0, 0.6f}, true);                    // where it arcs
    auto& coil = root.addComponent<tesla>();
    coil.aSource = addSource(root);
    coil.clip = engine::sound("coil");
    coil.stickClip = cries();
    coil.struja = &sparkTemplate();
}

void buildSpinner(engine::SceneObject& root) {
    buildMachineBase(root, "hazards/vrteska", {0.4f, 1.8f}, kHeavy, true);
    addBox(root, {1.5f, 0.2f}, {0, -0.9f}, false);
    engine::SceneObject& arm = addLook(root, "krak", "hazards/vrteska_arm", {0, 0.8f}, kFront);
    // The arm needs a body of its own to turn against the post; the hinge below ties it to the
    // root's body.
    arm.addComponent<engine::RigidBody>().setMass(3);
    addBox(arm, {2.5f, 0.2f}, {}, false);
    auto& axle = arm.addComponent<engine::HingeJoint>();
    axle.setConnectedBody(root.body());
    // The sign sets the direction of the turn. The torque is 200 times that of a figure's joints,
    // so a figure in the way hardly slows the arm.
    axle.setMotor(-240, 5000);
    axle.setUseMotor(true);
    // The arm is a separate body, so a grab on it has to be passed on to the machine.
    gripMachineBy(arm, root);
    auto& spinner = arm.addComponent<vrteska>();
    spinner.aSource = addSource(arm);
    spinner.clip = engine::sound("hit1");
}

// hazardCards pairs this list with kCards by index and runs to the end of this one. A new machine
// therefore needs its picture at the same place in kCards.
const engine::Template kHazards[] = {
    {"laser", buildLaser},  {"skener", buildScanner},    {"ventilator1", buildFan},
    {"cirkular", buildSaw}, {"drobilica", buildCrusher}, {"lavaBucket", buildLavaBucket},
    {"tesla", buildCoil},   {"vrteska", buildSpinner},
};
// The card pictures, in the order of the templates.
const char* const kCards[] = {
    "hazards/laser_card",    "hazards/skener",         "hazards/ventilator_card",
    "hazards/cirkular_card", "hazards/drobilica_card", "hazards/lava_bucket",
    "hazards/tesla",         "hazards/vrteska_card",
};

}  // namespace

std::span<const engine::Template* const> hazardTemplates() {
    static const std::vector<const engine::Template*> pointers = pointersTo(kHazards);
    return pointers;
}

std::vector<CatalogEntry> hazardCards(int page) {
    std::vector<CatalogEntry> rows;
    // The cards point into kHazards, which lives as long as the program, so the rows may be copied
    // freely.
    for (size_t i = 0; i < std::size(kHazards); ++i)
        rows.push_back({&kHazards[i], page, kCards[i]});
    return rows;
}

const engine::Template& sparkTemplate() {
    static const engine::Template tmpl{"struja", [](engine::SceneObject& root) {
                                           auto& r = root.addComponent<engine::SpriteRenderer>();
                                           r.sprite = engine::loadSprite("hazards/tesla_spark1");
                                           // Over the figures and their health bars, which are
                                           // drawn at 10 to 30, but under the lamp's glow at 50.
                                           r.sortingOrder = 45;
                                           root.addComponent<teslaEffect>();
                                       }};
    return tmpl;
}

void fillHazardAssets(display& hub) {
    // Emptied first, so that filling the hub again leaves four pictures and not eight.
    hub.strujaEffects.clear();
    for (int i = 1; i <= 4; ++i)
        hub.strujaEffects.push_back(engine::loadSprite("hazards/tesla_spark" + std::to_string(i)));
    // At rest first, pressed second.
    hub.skakaonica = {engine::loadSprite("machines/skakaonica_rest"),
                      engine::loadSprite("machines/skakaonica_pressed")};
}

}  // namespace game
