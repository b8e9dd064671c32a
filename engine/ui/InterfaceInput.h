#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;
class Scene;
class Input;
struct Touch;
class UiScroll;

// The control that a hit on the object stands for: the nearest object at or above it with a
// UiButton (an icon on a button presses the button), else the object itself.
SceneObject& controlOf(SceneObject& hit);
// The top-most control under a screen point, or nullptr. Active UiImages that are raycast
// targets and enabled UiButtons count where no UiMask above them hides the point; later draws
// lie on top of earlier ones.
SceneObject* controlAt(const Scene& scene, Vec2 screen);

// Touch 0 and the hover pointer as the interface sees them, once a frame before the world does.
// Sends pointer enter / over / leave to the control under the pointer, clicks a button when touch 0
// is released over the control it went down on, and keeps a touch that went down on a control away
// from the world until it is released. A touch that goes down in a UiScroll and travels drags the
// list with the finger, and then presses nothing.
class InterfaceInput {
  public:
    // Runs this frame's interface pointer stage.
    void update(Scene& scene, const Input& input);
    // True while the interface keeps the pointer: over a control, or touch 0 went down on one.
    bool holds(const Scene& scene, Vec2 screen) const;

  private:
    void hover(SceneObject* control);
    void trackTouch(const Touch* touch);
    void dragList(const Touch& touch);

    std::optional<Vec2> pointer_;
    Ref<SceneObject> underPointer_;
    Ref<SceneObject> hovered_;
    Ref<SceneObject> pressed_;
    Ref<UiScroll> scroll_;  // the list that touch 0 went down in
    Vec2 dragFrom_;         // where touch 0 went down, then where the list last followed it
    bool dragging_ = false;
    bool touchTaken_ = false;
};

// Gives the engine its interface stage, and lets its pointer phase ask the interface first, for
// the life of the engine.
void installInterfaceInput(Engine& engine);

}  // namespace engine
