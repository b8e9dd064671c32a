#include "game/ui/pauseButton.h"

#include <algorithm>
#include <limits>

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
    engine::Vec2 offset = camera->screenToWorld(touch.position) - body->position();
    whole->setPosition(whole->position() + keptInside(*whole, offset));
}

namespace {

// The lowest and highest places of the bodies at and under the object.
void spanOfBodies(const engine::SceneObject& o, engine::Vec2& low, engine::Vec2& high) {
    if (const engine::RigidBody* body = o.body()) {
        engine::Vec2 p = body->position();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    for (const engine::SceneObject* child : o.children()) spanOfBodies(*child, low, high);
}

// A move along one axis within [room low, room high] for bodies spanning [low, high], a little
// in from the walls; a body already beyond is not pushed, only kept from going further.
float within(float offset, float low, float high, float roomLow, float roomHigh) {
    constexpr float kClear = 0.25f;
    float least = std::min(0.0f, roomLow + kClear - low);
    float most = std::max(0.0f, roomHigh - kClear - high);
    return least <= most ? std::clamp(offset, least, most) : 0;
}

}  // namespace

engine::Vec2 pauseButton::keptInside(const engine::SceneObject& whole, engine::Vec2 offset) const {
    constexpr float kFar = std::numeric_limits<float>::max();
    engine::Vec2 low{kFar, kFar}, high{-kFar, -kFar};
    spanOfBodies(whole, low, high);
    if (low.x > high.x) return offset;  // no body: nothing to keep in
    return {within(offset.x, low.x, high.x, room.low.x, room.high.x),
            within(offset.y, low.y, high.y, room.low.y, room.high.y)};
}

// The next scene starts running, as it would after leaving the room mid-blast.
void pauseButton::onDestroy() {
    engine::time().paused = false;
}

void pauseButton::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "image", image);
    engine::show(v, "sprites", sprites);
    engine::show(v, "room.low", room.low);
    engine::show(v, "room.high", room.high);
}

}  // namespace game
