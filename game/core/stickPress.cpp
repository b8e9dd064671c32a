/*
 * Follows touch 0 from frame to frame: a touch that begins over the object grabs it, later frames
 * drag its body to the finger, and the end of the touch throws it. The held state lives in two
 * places, press on the grip and pressedInst on the hub, and letting go clears both. When a part
 * grabs on behalf of its item, the item's own stickPress gets press and does the dragging in its
 * own onFrame.
 */
#include "game/core/stickPress.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {
namespace {

// Every body under the object moves off at v, none turning: the whole goes as one piece, its
// joints unstrained.
void throwAll(engine::SceneObject& o, engine::Vec2 v) {
    if (engine::RigidBody* body = o.body()) {
        body->setVelocity(v);
        body->setAngularVelocity(0);
    }
    for (engine::SceneObject* child : o.children()) throwAll(*child, v);
}

}  // namespace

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
    if (destroyed() || !press) return;  // a grab hook may have used the object up
    engine::Camera* cam = scene().mainCamera();
    if (!cam) return;
    engine::Vec2 finger = cam->screenToWorld(touch.position);
    if (touch.phase == engine::TouchPhase::Ended)
        letGo(finger);
    else
        follow(finger);
}

void stickPress::follow(engine::Vec2 finger) {
    double now = engine::time().time;
    // At time 1.00, with older marks from 0.85, 0.88 and 0.95, the first is dropped and 0.88 stays
    // as the one just outside the window.
    marks_.push_back({finger, now});
    // Keep one mark older than the window, so that the window is always spanned.
    while (marks_.size() > 2 && marks_[1].time <= now - kThrowWindow) marks_.erase(marks_.begin());
    if (engine::RigidBody* body = rig.get()) body->movePosition(finger);
}

engine::Vec2 stickPress::throwVelocity() const {
    if (marks_.size() < 2) return {};
    const FingerMark &first = marks_.front(), &last = marks_.back();
    double seconds = last.time - first.time;
    // Marks made at the same game time would divide by zero.
    if (seconds <= 0) return {};
    engine::Vec2 v = (last.at - first.at) / static_cast<float>(seconds);
    float speed = v.length();
    // A finger that moved 3 units in 0.1 seconds gives 30, which is scaled by 18/30 to 18 in the
    // same direction.
    return speed > kThrowSpeed ? v * (kThrowSpeed / speed) : v;
}

void stickPress::letGo(engine::Vec2 finger) {
    marks_.push_back({finger, engine::time().time});
    engine::Vec2 v = throwVelocity();
    marks_.clear();
    // With a father set, its other bodies get the same velocity as the held one.
    engine::SceneObject* whole = father.get() ? father.get() : &object();
    throwAll(*whole, v);
    if (display* hub = display::find()) hub->pressedInst = nullptr;
    press = false;
}

void stickPress::grab(engine::Vec2 screen) {
    stickPress& holder = itemGrip();
    holder.press = true;
    holder.pressPos = screen;
    // releaseHeld leaves old marks behind; if kept, they would count in the next throw.
    holder.marks_.clear();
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
    // A part that is destroyed takes the object it belongs to with it.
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
