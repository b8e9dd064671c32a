#include "game/ui/pauseButton.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"
#include "game/core/stickPress.h"

namespace game {

void pauseButton::onPauseClick() {
    bool& paused = engine::time().paused;
    paused = !paused;
    size_t entry = paused ? 1 : 0;
    if (engine::UiImage* picture = image.get(); picture && entry < sprites.size())
        picture->sprite = sprites[entry];
}

void pauseButton::onFrame() {
    if (engine::time().paused) carryHeld();
}

// Without physics steps a held body never reaches the finger, so the thing it belongs to moves
// there at once: the part's father (a figure's root), else the part itself.
void pauseButton::carryHeld() {
    const engine::Input& in = engine::input();
    display* hub = display::find();
    engine::SceneObject* held = hub ? hub->pressedInst.get() : nullptr;
    auto* grip = held ? held->getComponent<stickPress>() : nullptr;
    if (!grip || !grip->press || in.touchCount() == 0) return;
    const engine::Touch& touch = in.touch(0);
    engine::Camera* camera = scene().mainCamera();
    engine::RigidBody* body = grip->rig.get();
    if (touch.phase == engine::TouchPhase::Ended || !camera || !body) return;
    engine::SceneObject* whole = grip->father.get();
    if (!whole) whole = held;
    whole->setPosition(whole->position() + camera->screenToWorld(touch.position) -
                       body->position());
}

// The next scene starts running, as it would after leaving the room mid-blast.
void pauseButton::onDestroy() {
    engine::time().paused = false;
}

void pauseButton::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "image", image);
    engine::show(v, "sprites", sprites);
}

}  // namespace game
