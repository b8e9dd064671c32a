#pragma once

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// A missile or a bomb: blows up at its first contact with an object that has a parent (a
// figure's part, a vehicle's wheel, the floor or a wall), then hides and is gone 3 s later. A
// bomb from its card lies where it falls until the player has thrown it: held, then let go.
class Missile : public engine::Component {
  public:
    engine::Ref<engine::SoundSource> aSource;
    bool armed = true;

    void RotateAround(engine::Vec2 point, float angle);
    // The blast's push for a missile of this instance name: the bombs push, a plain missile
    // only kills.
    static float blastPush(const std::string& instanceName);

    void onCreate() override;
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void watchThePlayersHand();
    void explode();

    bool held = false;  // an unarmed bomb has been held by the player
};

}  // namespace game
