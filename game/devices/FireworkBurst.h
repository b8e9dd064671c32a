#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A firework's burst: a ring of coloured stars that fly out, slow down, droop and twinkle out,
// in two or three colours drawn anew for every burst. No fire and no smoke, so it never reads as
// a blast. Removes itself when the last star has gone.
class FireworkBurst : public engine::Component {
  public:
    // Across the ring at its widest at scale 1, in world units; the object's scale multiplies
    // it.
    float size = 1;
    engine::Sprite star;

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    struct Star {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 velocity;  // local units a second
        engine::Color color;
        float twinkle;  // phase, so that neighbours blink apart
    };

    std::vector<Star> stars;
    float age = 0;
};

}  // namespace game
