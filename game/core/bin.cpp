/*
 * Deletes the held object when the first touch moves over the bin, or when that object enters the
 * bin's trigger. Both ways end in deleteHeld, which clears the hub's pressedInst, so whichever
 * comes second finds nothing left to delete.
 */
#include "game/core/bin.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {
namespace {

constexpr float kGrowth = 0.15f;

void grow(engine::SceneObject& o, float by) {
    engine::Vec2 s = o.localScale();
    o.setLocalScale({s.x + by, s.y + by});
}

}  // namespace

void bin::onPointerEnter() {
    grow(object(), kGrowth);
    over = true;
}

void bin::onPointerLeave() {
    grow(object(), -kGrowth);
    over = false;
}

void bin::onFrame() {
    const engine::Input& in = engine::input();
    // A finger that rests on the bin without moving deletes nothing here.
    if (in.touchCount() == 0 || in.touch(0).phase != engine::TouchPhase::Moved || !over) return;
    display* hub = display::find();
    if (hub && hub->pressedInst) deleteHeld();
}

void bin::onTriggerBegin(engine::Collider& other) {
    display* hub = display::find();
    if (hub && hub->pressedInst && &other.object() == hub->pressedInst.get()) deleteHeld();
}

void bin::deleteHeld() {
    display* hub = display::find();
    engine::SceneObject* held = hub ? hub->pressedInst.get() : nullptr;
    if (!held) return;
    if (hub->adReady) hub->showAd();
    if (engine::SoundSource* voice = hub->audioSource.get()) voice->playOneShot(clip);
    scene().destroy(*held);
    hub->pressedInst = nullptr;
    hub->otherButtonsOff();
}

void bin::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "over", over);
    engine::show(v, "clip", clip);
}

}  // namespace game
