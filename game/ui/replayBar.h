#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace game {

// The bar over a playing replay, on its track: the knob shows how far the replay has gone, a
// finger on the track scrubs through it, and the live control goes back to play where the world
// stood. `root` is what shows while the replay plays.
class replayBar : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::UiRect> knob;
    bool over = false;  // the pointer is on the track

    void onLiveClick();
    void onPointerEnter() override { over = true; }
    void onPointerLeave() override { over = false; }
    void onFrame() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    // How far along the track the screen point lies, 0 to 1.
    double along(engine::Vec2 screen) const;

    bool scrubbing_ = false;
};

}  // namespace game
