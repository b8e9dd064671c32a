#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSafeArea.h"

namespace game {

// Where a control sits: anchor and pivot as fractions of the parent, position and size in
// interface units.
struct Placement {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position;
    engine::Vec2 size{128, 128};
    engine::Vec2 pivot{0.5f, 0.5f};
};

// A full-window canvas with the 1920 x 1080 reference resolution.
engine::SceneObject& makeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// The part of a canvas that controls keep to (UiSafeArea): lay the controls out in it.
engine::SceneObject& makeSafeArea(engine::SceneObject& canvas);
// An empty rectangle, to group or clip others.
engine::SceneObject& makeRect(engine::SceneObject& parent, const std::string& name,
                              const Placement& at);
// Stretches a placed rectangle from its anchor to `anchorMax`; its size then adds to the stretch.
void stretchTo(engine::SceneObject& object, engine::Vec2 anchorMax);
// A rectangle with a picture; the picture may be empty for a plain panel.
engine::SceneObject& makeImage(engine::SceneObject& parent, const std::string& name,
                               const Placement& at, const std::string& sprite,
                               engine::Color color = {});
// A picture that can be pressed, and clicks when it is. Bind its handler with UiButton::bind.
engine::SceneObject& makeButton(engine::SceneObject& parent, const std::string& name,
                                const Placement& at, const std::string& sprite);
engine::SceneObject& makeText(engine::SceneObject& parent, const std::string& name,
                              const Placement& at, const std::string& text, float fontSize);

}  // namespace game
