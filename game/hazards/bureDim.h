#pragma once

#include "engine/scene/Component.h"

namespace game {

// One smoke puff of the smoking barrel: a random size, rises, gone after 2 s.
class bureDim : public engine::Component {
  public:
    float timerCount = 0;

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    float scale = 0;
};

}  // namespace game
