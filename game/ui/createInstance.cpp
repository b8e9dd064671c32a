/*
 * Makes the item of a pressed card and hands it to the rest of the game. OnClickCreate registers
 * the new item with the hub's list and the undo history, plays the sound, switches the item on and
 * only then lets moveClear shift it. Closing the overlay comes last.
 */
#include "game/ui/createInstance.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/undoHistory.h"
#include "game/ui/cameraButton.h"

namespace game {
namespace {

constexpr float kSpawnHeight = 1.5f;
constexpr float kSpawnDepth = 100;

// orthographicSize is half the view's height, so size 5 at aspect 2 gives a box 20 wide and 10
// high around the camera.
engine::WorldBox viewOf(const engine::Camera& camera) {
    engine::Vec2 half{camera.orthographicSize() * camera.aspect(), camera.orthographicSize()};
    engine::Vec2 centre = camera.object().position();
    return {centre - half, centre + half};
}

}  // namespace

// Away from what stands at the spawn point, so that the new item neither starts inside it nor
// hurts it; where nothing within reach is clear, it stays at the spawn point.
void createInstance::moveClear(engine::SceneObject& item, const engine::Camera& camera) const {
    std::optional<engine::Vec2> shift = engine::ClearSpot::find(item, viewOf(camera), room);
    if (shift && (shift->x != 0 || shift->y != 0)) item.setPosition(item.position() + *shift);
}

void createInstance::OnClickCreate() {
    engine::Camera* cam = engine::scene().mainCamera();
    display* hub = display::find();
    // Nothing is made without a hub, so each item created here also lands in the list that
    // delete-all empties.
    if (!realItem || !cam || !hub) return;
    // Only x follows the camera; the height is fixed. With the camera at (4, 3) the item starts at
    // (4, 1.5).
    engine::SceneObject& item = engine::scene().instantiate(
        *realItem, {cam->object().position().x, kSpawnHeight}, 0, false);
    item.setLocalDepth(kSpawnDepth);
    hub->globalList.emplace_back(item);
    if (undoHistory* history = undoHistory::find()) history->spawned(item);
    if (engine::SoundSource* voice = hub->audioSource.get()) {
        voice->clip = swish;
        voice->play();
    }
    item.setActive(true);
    if (clearSpot) moveClear(item, *cam);
    engine::SceneObject* close = hub->xButton.get();
    auto* closer = close ? close->getComponent<cameraButton>() : nullptr;
    // Calls closeOverlay rather than OnClickXButton, which would first give an interstitial its
    // chance.
    if (closesOverlay && closer) closer->closeOverlay();
}

void createInstance::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "realItem", realItem);
    engine::show(v, "swish", swish);
    engine::show(v, "closesOverlay", closesOverlay);
    engine::show(v, "roomMin", room.min);
    engine::show(v, "roomMax", room.max);
    engine::show(v, "clearSpot", clearSpot);
    engine::show(v, "row", row);
    engine::show(v, "column", column);
    engine::show(v, "category", category);
}

}  // namespace game
