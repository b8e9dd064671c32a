#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

struct BlastLayer;

// The look of an explosion: a white flash and a shock ring, a ball of fire that swells and darkens,
// sparks that fly out and smoke that rolls up and thins. Plays in scaled time, so slow motion slows
// it too, and removes itself when the last puff has gone.
class BlastEffect : public engine::Component {
  public:
    // Across the fireball at scale 1, in world units; the object's scale multiplies it.
    float size = 1;
    engine::Sprite flash, fire, smoke, spark, ring;

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    struct Particle {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 velocity;  // local units a second
        float from, to;         // size at birth and at the end
        float life;
        const BlastLayer* layer;
        float spin;  // degrees a second
    };
    void spawn(const BlastLayer& layer, const engine::Sprite& sprite, int count);
    void animate(Particle& p) const;

    std::vector<Particle> particles;
    float age = 0;
};

}  // namespace game
