#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// The bottle: a figure part that strikes it fast shatters it into four shards; a standing
// figure is hurt.
class Bottle : public engine::Component {
  public:
    void onContactBegin(const engine::Contact& contact) override;

  private:
    void shatter(engine::Vec2 at);

    bool col = false;
};

}  // namespace game
