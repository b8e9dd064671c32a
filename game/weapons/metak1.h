#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A bullet: hurts a standing figure once, by its shooter's name, bleeds it where it hits, and
// is gone 1.5 s after it was fired.
class metak1 : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> father;

    void RotateAround(engine::Vec2 point, float angle);
    // Health points a bullet fired by a shooter of this instance name takes; 0 for none.
    static int bulletDamage(const std::string& shooterName);

    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    float timer = 0;
    bool contact = false;
};

}  // namespace game
