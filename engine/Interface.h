#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

class Scene;

// The root of an interface: everything under it is laid out in interface units, scaled so that
// the reference resolution just fits the window. A window of another shape widens (or heightens)
// the canvas instead of cutting it: 4:3 gives 1920 x 1440 units, 19.5:9 gives 2340 x 1080.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
    // Interface units to pixels for the current window.
    float scale() const;

    void inspect(FieldVisitor& visitor) const override;
};

// An interface rectangle. Anchors are fractions of the parent rectangle (0 = left/bottom, 1 =
// right/top); anchoredPosition is the pivot's offset from the anchor point in interface units.
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // While set, the drawing back end makes the pictures and texts of this control and of
    // everything under it, hidden or not, a little each frame, so that showing them later costs
    // no long frame: for a panel that is about to appear.
    bool prepareWhileHidden = false;

    // Where the rectangle lies on screen, in pixels with the origin at the top left.
    struct ScreenRect {
        Vec2 min;  // top left
        Vec2 max;  // bottom right
        Vec2 centre() const { return (min + max) * 0.5f; }
        bool contains(Vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        ScreenRect intersect(const ScreenRect& other) const {
            return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                    {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
        }
        bool empty() const { return max.x <= min.x || max.y <= min.y; }
    };
    ScreenRect screenRect() const;
    // Pixels per interface unit here: the canvas scale times the scales of the rectangles above.
    float pixelScale() const;

    void inspect(FieldVisitor& visitor) const override;
};

// Shrinks its rectangle, stretched over the canvas, to the part that a phone held sideways leaves
// free for controls: a margin at each side, wider on screens longer than 2:1, where the camera
// cut-out and the rounded corners sit. The top and bottom stay whole.
class UiSafeArea : public Component {
  public:
    static constexpr float kSideMargin = 32;
    static constexpr float kCutoutMargin = 112;
    // The margin at each side of a canvas of this size, in interface units.
    static float sideMargin(Vec2 canvasSize);
};

// The children of this rectangle are seen and hit only inside it: the window of a scrolling list.
class UiMask : public Component {};

// A picture on the interface, filling its UiRect; the object's rotation turns it about the
// rectangle's centre.
class UiImage : public Component {
  public:
    Sprite sprite;
    Color color;
    // Pointer hits need a visible image; a purely decorative one can opt out.
    bool raycastTarget = true;

    void inspect(FieldVisitor& visitor) const override;
};

// A pressable control. Its handler is a public operation without arguments on a component, held
// through a handle so that a destroyed target is simply skipped.
class UiButton : public Component {
  public:
    bool interactable = true;

    template <class T>
    void bind(T& target, void (T::*handler)()) {
        Ref<T> ref = target;
        onClick_ = [ref, handler] {
            if (T* t = ref.get()) (t->*handler)();
        };
        handlerName_.clear();
    }
    // The name that the dump shows for the bound handler.
    void setHandlerName(std::string name) { handlerName_ = std::move(name); }
    const std::string& handlerName() const { return handlerName_; }
    // What a tap (press and release over the control) does.
    void click() {
        if (interactable && isActiveAndEnabled() && onClick_) onClick_();
    }

    void inspect(FieldVisitor& visitor) const override;

  private:
    std::function<void()> onClick_;
    std::string handlerName_;
};

// Text on the interface, in DejaVu Sans.
class UiText : public Component {
  public:
    enum class Align { Left, Centre, Right };
    std::string text;
    float fontSize = 36;  // interface units
    Color color;
    Align align = Align::Centre;

    void inspect(FieldVisitor& visitor) const override;
};

// Where on screen the object's interface can be seen and hit: the overlap of the UiMasks above
// it, none when nothing clips it.
std::optional<UiRect::ScreenRect> clipOf(const SceneObject& object);

// The interface objects in drawing order, each active in the hierarchy and holding a UiRect:
// canvases by sortingOrder (then age), inside each canvas parents before children and earlier
// siblings before later ones, so that the last one drawn is the top-most.
std::vector<SceneObject*> interfaceDrawOrder(const Scene& scene);

}  // namespace engine
