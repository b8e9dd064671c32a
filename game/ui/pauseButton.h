#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "game/core/RoomGuard.h"

namespace game {

// The pause control. A press holds the world still, whatever the time scale, so that slow
// motion runs its course once play goes on; the next press lets it go on. While it holds, a
// finger still grabs, and what it holds follows it whole (a figure with all its parts), within
// the room, put down where the finger leaves it.
class pauseButton : public engine::Component {
  public:
    engine::Ref<engine::UiImage> image;
    std::vector<engine::Sprite> sprites;  // entry 0: pause; entry 1: go on
    RoomBox room;                         // what a carried thing keeps within

    void onPauseClick();
    void onFrame() override;
    void onDestroy() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void carryHeld();
    // The move by `offset`, cut short where it would take a body of `whole` out of the room.
    engine::Vec2 keptInside(const engine::SceneObject& whole, engine::Vec2 offset) const;
};

}  // namespace game
