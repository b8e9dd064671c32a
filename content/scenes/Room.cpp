/*
 * Builds the sandbox scene from nothing. The camera comes first, because it carries the display
 * hub that the later steps fill with backgrounds, sprites, sounds, templates and models. The solid
 * shell follows, then the interface, whose builders take that hub, and last the first figure.
 * Floor, walls and ceiling derive their sizes from the constants in Room.h, and each pairs one
 * large collider with separate picture tiles, except the ceiling, which has no picture.
 */
#include "content/scenes/Room.h"

#include <algorithm>
#include <string>

#include "content/items/Blood.h"
#include "content/items/Explosives.h"
#include "content/items/Figures.h"
#include "content/items/Gadgets.h"
#include "content/items/Hazards.h"
#include "content/items/Toys.h"
#include "content/kit/InterfaceBuilder.h"
#include "content/scenes/ControlBar.h"
#include "content/scenes/DevicePanel.h"
#include "content/scenes/PlayControls.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/ImpactSounds.h"
#include "game/core/RoomGuard.h"
#include "game/core/display.h"
#include "game/devices/FireworkCamera.h"
#include "game/ui/admob.h"

namespace game {
namespace {

using engine::Vec2;

constexpr Vec2 kCameraStart{0, -2.54f};
constexpr float kCameraDepth = -10;
constexpr float kStartZoom = 5;
constexpr engine::Color kNight{0.106f, 0.165f, 0.255f, 1};

constexpr int kBackgroundOrder = -100;
constexpr int kWallOrder = -10;
constexpr float kBackgroundScale = 1.45f;
constexpr Vec2 kBackgroundCentre{0, 6};

constexpr float kFloorTileWidth = 8, kFloorTileHeight = 1;
constexpr float kGroundDepthBelowFloor = 11;
// -5.8 - 11 = -16.8, which the walls reach down to as well.
constexpr float kFloorBottom = kFloorTop - kGroundDepthBelowFloor;
constexpr float kWallTileHeight = 8;
// As thick as the walls, and unseen: it lies above the highest view.
constexpr float kCeilingTop = kCeilingHeight + kWallThickness;
// Beside the spawn line (the camera's x), so that new items do not land on its head.
constexpr Vec2 kFigureStart{-3.5f, kFloorTop};

float shadeOfLayer(int layer) {
    // Layer 0 is fully lit, layer 1 drops at once to 0.52, and each further one loses 0.03, so the
    // floor's deepest row, layer 10, gets 0.25. The value would turn negative from layer 19 on.
    return layer == 0 ? 1.0f : 0.55f - 0.03f * static_cast<float>(layer);
}

// A row or column of equal tiles drawing one sprite, darker further from the play area.
void tile(engine::SceneObject& parent, const std::string& sprite, Vec2 first, Vec2 step,
          Vec2 tileScale, int count, engine::Color color) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& t = parent.scene().createObject("tile", &parent);
        // Callers work out the centres in room coordinates, without subtracting the parent's own
        // position.
        t.setPosition(first + step * static_cast<float>(i));
        t.setLocalScale(tileScale);
        auto& renderer = t.addComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::loadSprite(sprite);
        renderer.color = color;
        renderer.sortingOrder = kWallOrder;
    }
}

void buildFloor(engine::SceneObject& room) {
    engine::SceneObject& floor = room.scene().createObject("Pod", &room);
    // 30 + 8 + 16 = 54, so the ground runs 16 units past the outer face of each wall.
    float halfWidth = kWallInnerX + kWallThickness + 16;
    // A box is placed by its centre: -5.8 - 5.5 = -11.3 puts its upper face exactly at kFloorTop.
    floor.setPosition({0, kFloorTop - kGroundDepthBelowFloor / 2});
    floor.addComponent<engine::BoxCollider>(Vec2{2 * halfWidth, kGroundDepthBelowFloor});
    // The cast rounds down, so one more tile covers the remainder: 108 / 8 = 13.5 gives 14 tiles,
    // the last reaching 4 units past the collider on the right.
    int tiles = static_cast<int>(2 * halfWidth / kFloorTileWidth) + 1;
    Vec2 first{-halfWidth + kFloorTileWidth / 2, kFloorTop - kFloorTileHeight / 2};
    for (int row = 0; row < static_cast<int>(kGroundDepthBelowFloor); ++row) {
        float shade = shadeOfLayer(row);
        // Snow lies on the top row only; the rows below are bare ground.
        tile(floor, row == 0 ? "room/floor" : "room/ground",
             first - Vec2{0, static_cast<float>(row) * kFloorTileHeight}, {kFloorTileWidth, 0},
             {1, 1}, tiles, {shade, shade, shade, 1});
    }
}

// The wall's solid runs from the ground's bottom through the ceiling, so that the corners are
// solid through and through: a body pressed into one is pushed back into the room, never along
// a seam between two boxes.
void buildWall(engine::SceneObject& room, const std::string& name, float side) {
    // The side is -1 for the left wall and 1 for the right; it mirrors every x below, giving
    // centres at -34 and 34.
    engine::SceneObject& wall = room.scene().createObject(name, &room);
    float x = side * (kWallInnerX + kWallThickness / 2);
    wall.setPosition({x, (kFloorBottom + kCeilingTop) / 2});
    wall.addComponent<engine::BoxCollider>(Vec2{kWallThickness, kCeilingTop - kFloorBottom});
    float height = kCeilingHeight - kFloorTop;
    // 37.8 / 8 rounds down to 4, plus one makes 5 rows. They cover 40 units from the floor's top,
    // so the pictures end at y 34.2, above the ceiling's underside.
    int rows = static_cast<int>(height / kWallTileHeight) + 1;
    // One tile column a unit, the two nearest the room lit, the rest darker outwards.
    float innerFace = side * kWallInnerX;
    for (int column = 0; column < static_cast<int>(kWallThickness); ++column) {
        // Columns 0 and 1 both map to layer 0; column 7 maps to layer 6 and a shade of 0.37.
        float shade = shadeOfLayer(std::max(0, column - 1));
        float cx = innerFace + side * (static_cast<float>(column) + 0.5f);
        tile(wall, "room/wall", {cx, kFloorTop + kWallTileHeight / 2}, {0, kWallTileHeight}, {1, 1},
             rows, {shade, shade, shade, 1});
    }
}

void buildCeiling(engine::SceneObject& room) {
    engine::SceneObject& ceiling = room.scene().createObject("Plafon", &room);
    ceiling.setPosition({0, kCeilingHeight + kWallThickness / 2});
    // The box is 76 wide, reaching the outer faces of both walls, so it overlaps them in the upper
    // corners and leaves no gap.
    ceiling.addComponent<engine::BoxCollider>(
        Vec2{2 * (kWallInnerX + kWallThickness), kWallThickness});
}

void buildBackgrounds(engine::Scene& scene, display& hub) {
    for (int i = 1; i <= 3; ++i) {
        engine::SceneObject& bg = scene.createObject("bg" + std::to_string(i));
        bg.setPosition(kBackgroundCentre);
        bg.setLocalScale({kBackgroundScale, kBackgroundScale});
        auto& renderer = bg.addComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::loadSprite("room/bg" + std::to_string(i));
        renderer.sortingOrder = kBackgroundOrder;
        // Just one background shows at a time, starting with bg1. The hub's list keeps them in
        // order, so index 0 is bg1.
        bg.setActive(i == 1);
        hub.bgs.emplace_back(bg);
    }
}

display& buildCamera(engine::Scene& scene) {
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition(kCameraStart);
    cam.setLocalDepth(kCameraDepth);
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setOrthographicSize(kStartZoom);
    camera.setBackground(kNight);
    auto& voice = cam.addComponent<engine::SoundSource>();
    auto& hub = cam.addComponent<display>();
    // The hub and the impact sounds below share this one source.
    hub.audioSource = voice;
    cam.addComponent<admob>();
    auto& hits = cam.addComponent<ImpactSounds>();
    hits.thud = engine::sound("thud");
    hits.knock = engine::sound("knock");
    hits.clink = engine::sound("clink");
    hits.voice = voice;
    cam.addComponent<FireworkCamera>();
    return hub;
}

void fillSharedAssets(display& hub) {
    hub.stickDead = {engine::sound("cry1"), engine::sound("cry2")};
    hub.sounds = {engine::sound("blast"), engine::sound("laser"), engine::sound("eat"),
                  engine::sound("splat"), engine::sound("firework_bang")};
    hub.spritesMinobacacRaketa = {engine::loadSprite("devices/minobacac1"),
                                  engine::loadSprite("devices/minobacac1_1"),
                                  engine::loadSprite("devices/minobacac1_2")};
    engine::Sprite spark = engine::loadSprite("fx/spark");
    // All four entries use the same sprite, loaded once.
    hub.strujaEffects = {spark, spark, spark, spark};
    hub.krvObject = &bloodTemplate();
    hub.explosion = &explosionTemplate();
    hub.bottlePart = bottleShardTemplates();
    hub.luk = {engine::loadSprite("weapons/luk_rest"), engine::loadSprite("weapons/luk_ready")};
    hub.lineMaterial = "rope";
    fillHazardAssets(hub);
}

void buildZombieModels(engine::Scene& scene, display& hub) {
    // Pointers to members let the loop fill three separate hub fields. Forms count from 1 and the
    // array from 0, so form 1 goes to zombie1Real and is placed at y -100.
    ObjectRef display::*models[3] = {&display::zombie1Real, &display::zombie2Real,
                                     &display::zombie3Real};
    for (int form = 1; form <= 3; ++form) {
        // Far below the room, inactive: they only lend their looks.
        hub.*models[form - 1] = scene.instantiate(
            zombieModelTemplate(form), {0, -100.0f * static_cast<float>(form)}, 0, false);
    }
}

}  // namespace

void buildRoom(engine::Scene& scene) {
    // This has to come first: the hub it returns is passed to nearly every step below.
    display& hub = buildCamera(scene);
    buildBackgrounds(scene, hub);
    // The floor, walls and ceiling share a parent, so a missile that meets them goes off there
    // instead of bouncing about the room for good.
    engine::SceneObject& room = scene.createObject("Room");
    buildFloor(room);
    buildWall(room, "Zid2", -1);
    buildWall(room, "Zid3", 1);
    buildCeiling(room);
    auto& guard = room.addComponent<RoomGuard>();
    // The lower left and upper right corners of the free space, (-30, -5.8) to (30, 32). The play
    // controls receive the same box further down, so the guard must be set up before them.
    guard.inside = {{-kWallInnerX, kFloorTop}, {kWallInnerX, kCeilingHeight}};
    guard.figureStart = kFigureStart;
    fillSharedAssets(hub);
    buildZombieModels(scene, hub);
    addGadgetsToRoom(scene, hub);

    engine::SceneObject& canvas = makeSafeArea(makeCanvas(scene, "Canvas", 0));
    // Order 10 draws the overlay above the controls at 0 and the promotion at 5, but below the
    // replay at 20. It skips the safe area, so it keeps the window's full width.
    engine::SceneObject& overlay = makeCanvas(scene, "OverlayCanvas", 10);
    buildControlBar(canvas, overlay, hub);
    buildPlayControls(canvas, hub, guard.inside);
    buildDevicePanel(canvas, hub);

    scene.instantiate(figureTemplate(1), kFigureStart);
}

}  // namespace game
