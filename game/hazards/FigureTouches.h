#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class stick;

// Tells a figure's first part to reach a hazard from the others that follow it in the same
// touch, so that the hazard pushes a figure once per touch, not once per part. A touch lasts
// from the physics step in which the first part arrives to the last step in which any part is
// still there; the hazard reports each part's arrival (a begin) and stay (a persist).
class FigureTouches {
  public:
    // A part of the figure arrived; true when it begins a new touch.
    bool arrives(const stick& figure);
    // A part of the figure is still there.
    void stays(const stick& figure);

  private:
    static uint64_t thisStep();

    // Each figure touching now, and the last step in which one of its parts was there.
    std::unordered_map<engine::Ref<engine::SceneObject>, uint64_t> lastSeen_;
};

}  // namespace game
