#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Lets the player grab the object with touch 0 and drag it; the grab makes it the hub's held
// object. On every figure part and every item. A part of an item that can be grabbed itself (a
// vehicle's wheel, a machine's blade) grabs that item, so that the whole item is held. Letting go
// throws the object, and whatever it is part of, as the finger moved over its last moments,
// never faster than kThrowSpeed: a tap throws nothing, a flick throws hard.
class stickPress : public engine::Component {
  public:
    // As fast as a thrown figure goes without its joints flying apart or it leaving the room
    // over the walls.
    static constexpr float kThrowSpeed = 18.0f;
    // The finger's motion over this long (game time) sets the throw.
    static constexpr float kThrowWindow = 0.1f;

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
    // Where the finger held the object lately, in the world, and when.
    struct FingerMark {
        engine::Vec2 at;
        double time;
    };

    void grab(engine::Vec2 screen);
    void follow(engine::Vec2 finger);
    void letGo(engine::Vec2 finger);
    engine::Vec2 throwVelocity() const;
    stickPress& itemGrip();

    engine::Vec2 pressPos;
    std::vector<FingerMark> marks_;
};

}  // namespace game
