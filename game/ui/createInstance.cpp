#include "game/ui/createInstance.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/undoHistory.h"

namespace game {
namespace {

constexpr float kSpawnHeight = 1.5f;
constexpr float kSpawnDepth = 100;

}  // namespace

void createInstance::OnClickCreate() {
    engine::Camera* cam = engine::scene().mainCamera();
    display* hub = display::find();
    if (!realItem || !cam || !hub) return;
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
}

void createInstance::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "realItem", realItem);
    engine::show(v, "swish", swish);
    engine::show(v, "row", row);
    engine::show(v, "column", column);
    engine::show(v, "category", category);
}

}  // namespace game
