#pragma once

#include <cstddef>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The mortar: once started it throws one shell up and to the right, then one up and to the
// left, and is ready again after a second. Its picture shows how many shells have left.
class minobacac : public engine::Component {
  public:
    float timer = 0;
    bool go = false;
    bool isp1 = false;
    bool isp2 = false;
    const engine::Template* raketa = nullptr;

    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void ispali1();
    void ispali2();
    void fire(engine::Vec2 offset, engine::Vec2 force);
    void showLook(size_t element);
};

}  // namespace game
