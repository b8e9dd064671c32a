#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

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
