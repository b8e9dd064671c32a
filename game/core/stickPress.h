#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Lets the player grab the object with touch 0 and drag it; the grab makes it the hub's held
// object. On every figure part and every item. A part of an item that can be grabbed itself (a
// vehicle's wheel, a machine's blade) grabs that item, so that the whole item is held.
class stickPress : public engine::Component {
  public:
    bool press = false;
    engine::Ref<engine::RigidBody> rig;
    bool over = false;
    engine::Ref<engine::SceneObject> father;

    void onPointerOver() override { over = true; }
    void onPointerLeave() override { over = false; }
    void onFrame() override;
    void onDestroy() override;
    void inspect(engine::FieldVisitor& v) const override;

    // Lets go of the hub's held object: clears its press flag, then the hub's reference.
    static void releaseHeld();
    // The player holds the object now.
    static bool isHeld(const engine::SceneObject& object);

  private:
    void grab(engine::Vec2 screen);
    stickPress& itemGrip();

    engine::Vec2 pressPos;
};

}  // namespace game
