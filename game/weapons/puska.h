#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class stick;

// A hand item that aims at the nearest figure while held. By its tag it fires bullets ("gun"),
// hits in melee ("noz", "soker", "busilica"), or both (any other tag).
class puska : public engine::Component {
  public:
    const engine::Template* metak = nullptr;
    float timer = 0;
    const engine::Template* strujaEffect = nullptr;

    void onPhysicsStep() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

    // Health points a melee hit by an item of this instance name takes; 0 for none.
    static int meleeDamage(const std::string& instanceName);
    bool fires() const;
    bool hitsInMelee() const;

  private:
    bool held() const;
    void fire();
    void shock(stick& figure);

    float rot_z = 0;
    engine::Vec2 diff;
    bool col = false;
};

}  // namespace game
