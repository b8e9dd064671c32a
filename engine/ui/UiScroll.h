#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A list that a drag scrolls: its object is the window (a UiRect, usually with a UiMask) and
// `content` a child rectangle, anchored at the window's top left, that moves along one axis. The
// interface input drags it when a touch that went down inside moves far enough; the content never
// leaves the window, so its first and last cards stop at the window's edges.
class UiScroll : public Component {
  public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Horizontal;
    Ref<UiRect> content;

    // Moves the content with the finger, by a drag of `pixels` on screen.
    void scrollBy(Vec2 pixels);
    // Interface units scrolled from the start, 0 to range().
    float offset() const { return offset_; }
    void scrollTo(float offset);
    // How far the content can scroll, in interface units: 0 when it fits the window.
    float range() const;

    // A window that changes size keeps the content inside it.
    void onFrame() override { scrollTo(offset_); }
    void inspect(FieldVisitor& visitor) const override;

  private:
    float pixelsPerUnit() const;
    float offset_ = 0;
};

}  // namespace engine
