#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace game {

// The room's snowfall (the hub's snowParticle): flakes that fall through the camera's whole view
// and drift from side to side, wherever the camera looks and however far it zooms. Active only
// while the snow is switched on; the flakes are made the first time it is.
class Snowfall : public engine::Component {
  public:
    int flakes = 150;
    std::vector<engine::Sprite> looks;  // flake pictures, taken in turn

    void onStart() override;
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

    // How many flakes fall now.
    size_t fallingFlakes() const { return falling.size(); }

  private:
    struct Flake {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 at;  // in the view: 0 to 1 from the lower left
        float speed;      // world units per second
        float sway;       // world units either side
        float phase;      // radians
    };

    void addFlake(size_t index);
    void place(Flake& flake, engine::Vec2 viewCentre, engine::Vec2 viewSize) const;

    std::vector<Flake> falling;
    float clock = 0;
};

}  // namespace game
