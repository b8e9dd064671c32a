#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The room's snowfall (the hub's snowParticle): flakes that fall through the camera's whole view
// and drift from side to side, wherever the camera looks and however far it zooms. Active only
// while the snow is switched on; the flakes are made the first time it is. Each falling picture
// holds a few flakes, so that a full sky costs few sprites to draw.
class Snowfall : public engine::Component {
  public:
    int patches = 30;
    std::vector<engine::Sprite> looks;  // pictures of a few flakes each, taken in turn

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

    // How many pictures of flakes fall now.
    size_t fallingPatches() const { return falling.size(); }

  private:
    struct Patch {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 at;  // in the field round the view: 0 to 1 from the lower left
        float speed;      // world units per second
        float sway;       // world units either side
        float phase;      // radians
    };

    void addPatch(size_t index);
    void place(Patch& patch, engine::Vec2 viewCentre, engine::Vec2 fieldSize) const;

    std::vector<Patch> falling;
    float clock = 0;
};

}  // namespace game
