#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/ClearSpot.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

// An inventory card: a press makes a new instance of its item in the middle of the view, or at
// the nearest clear place above or beside it when something stands there already. A card of the
// item overlay also closes the overlay, so that the item is seen arriving.
class createInstance : public engine::Component {
  public:
    const engine::Template* realItem = nullptr;
    engine::SoundClip swish;
    // Where a new item may go when its spawn point is taken; the room's inside.
    engine::WorldBox room{{-1e6f, -1e6f}, {1e6f, 1e6f}};
    // Off, the item starts where the spawn point is, whatever stands there (the benchmarks
    // compare the two).
    bool clearSpot = true;
    bool closesOverlay = false;
    // Layout descriptors of the card; nothing depends on them.
    int row = 0;
    int column = 0;
    int category = 0;

    void OnClickCreate();
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void moveClear(engine::SceneObject& item, const engine::Camera& camera) const;
};

}  // namespace game
