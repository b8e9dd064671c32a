#include "game/core/stickPress.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {

void stickPress::releaseHeld() {
    display* hub = display::find();
    if (!hub) return;
    if (engine::SceneObject* held = hub->pressedInst.get()) {
        if (auto* grip = held->getComponent<stickPress>()) grip->press = false;
    }
    hub->pressedInst = nullptr;
}

bool stickPress::isHeld(const engine::SceneObject& object) {
    auto* grip = object.getComponent<stickPress>();
    return grip && grip->press;
}

void stickPress::onFrame() {
    const engine::Input& in = engine::input();
    if (in.touchCount() == 0) return;
    const engine::Touch& touch = in.touch(0);
    if (touch.phase == engine::TouchPhase::Began && over) grab(touch.position);
    if (destroyed()) return;  // a grab hook may have used the object up

    if (touch.phase == engine::TouchPhase::Ended) {
        if (press) {
            if (display* hub = display::find()) hub->pressedInst = nullptr;
            press = false;
        }
    } else if (press) {
        engine::Camera* cam = scene().mainCamera();
        engine::RigidBody* body = rig.get();
        if (cam && body) body->movePosition(cam->screenToWorld(touch.position));
    }
}

void stickPress::grab(engine::Vec2 screen) {
    stickPress& holder = itemGrip();
    holder.press = true;
    holder.pressPos = screen;
    display* hub = display::find();
    if (!hub) return;
    hub->pressedInst = holder.object();
    hub->otherButtonsOff();
    hub->registerGrab(holder.object());
}

// A figure's part is held by itself: the figure's root has no grip of its own.
stickPress& stickPress::itemGrip() {
    engine::SceneObject* whole = father.get();
    stickPress* grip = whole ? whole->getComponent<stickPress>() : nullptr;
    return grip ? *grip : *this;
}

void stickPress::onDestroy() {
    if (engine::SceneObject* f = father.get()) scene().destroy(*f);
}

void stickPress::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "press", press);
    show(v, "rig", rig);
    show(v, "over", over);
    show(v, "father", father);
}

}  // namespace game
