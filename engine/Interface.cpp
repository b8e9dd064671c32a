/*
 * Works out where interface rectangles lie, which masks clip them and in what order they are
 * drawn. Nothing is cached: a query climbs from the object to the nearest canvas, then resolves
 * anchors, offsets and scales on the way back down, so a change to a parent shows in the next
 * query. Layout runs in canvas units with y upward, and screenRect alone turns the result into
 * pixels with y downward. The window size comes from Engine::current(), so an engine must exist.
 */
#include "engine/Interface.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Inspect.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// A rectangle in canvas units (origin bottom left of the window), with the size of one unit of
// its children (the scales on the way down) and the canvas's pixels per unit.
struct Frame {
    Vec2 min;
    Vec2 size;
    Vec2 childUnit{1, 1};
    float pixelsPerUnit = 1;
};

// The smaller ratio wins, so the whole reference area fits: a 960 x 720 window with 1920 x 1080
// gives min(0.5, 0.67) = 0.5, and canvasFrame then makes the canvas 1920 x 1440 units. A reference
// without area counts one unit as one pixel, which avoids dividing by zero.
float canvasScaleFor(Vec2 referenceResolution) {
    Vec2 window = Engine::current().viewportSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    return std::min(window.x / referenceResolution.x, window.y / referenceResolution.y);
}

Frame canvasFrame(Vec2 referenceResolution) {
    float scale = canvasScaleFor(referenceResolution);
    return {{0, 0}, Engine::current().viewportSize() / scale, {1, 1}, scale};
}

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// parentFrame and frameOf call each other, one rectangle higher each time, until a canvas or the
// top of the tree ends the recursion.
Frame frameOf(const UiRect& rect);

// The frame that a rectangle on this object lays itself out in: the nearest UiRect or Canvas
// above it. Without a canvas, the window with the default reference resolution.
Frame parentFrame(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        // Canvas is tested first, so an object with both components gives its children the full
        // canvas. An object with neither is passed over, and its scale has no effect on the
        // layout.
        if (const Canvas* canvas = p->getComponent<Canvas>())
            return canvasFrame(canvas->referenceResolution);
        if (const UiRect* rect = p->getComponent<UiRect>()) return frameOf(*rect);
    }
    return canvasFrame(Canvas{}.referenceResolution);
}

Frame frameOf(const UiRect& rect) {
    Frame parent = parentFrame(rect.object());
    Vec2 anchorLow = parent.min + times(parent.size, rect.anchorMin);
    Vec2 anchorHigh = parent.min + times(parent.size, rect.anchorMax);
    Vec2 stretch = anchorHigh - anchorLow;
    // With anchors (0,0) to (1,1) in a 1920 x 1080 parent, a centred pivot and sizeDelta
    // (-40,-40), the pivot lands on (960,540), the size is 1880 x 1040 and min becomes (20,20).
    Vec2 pivotAt =
        anchorLow + times(stretch, rect.pivot) + times(rect.anchoredPosition, parent.childUnit);
    Vec2 scale = rect.object().localScale();
    // A mirrored object has a negative scale; the absolute value keeps min below max, which
    // ScreenRect::contains relies on.
    scale = {std::fabs(scale.x), std::fabs(scale.y)};
    // stretch is already in canvas units, so sizeDelta alone takes the inherited unit; the
    // object's own scale then applies to both, about the pivot.
    Vec2 size = times(stretch + times(rect.sizeDelta, parent.childUnit), scale);
    Frame frame{pivotAt - times(size, rect.pivot), size, times(parent.childUnit, scale),
                parent.pixelsPerUnit};
    if (rect.object().getComponent<UiSafeArea>()) {
        // The parent's size decides the margin: under a 2340 x 1080 canvas (ratio 2.17) a
        // full-width rectangle starts at x = 112 and keeps 2116 units.
        float side = UiSafeArea::sideMargin(parent.size) * parent.childUnit.x;
        frame.min.x += side;
        frame.size.x = std::max(0.0f, frame.size.x - 2 * side);
    }
    return frame;
}

// An inactive or destroyed object drops its whole subtree. One without a UiRect is left out
// itself, but its children are still visited.
void collectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    if (object.getComponent<UiRect>()) out.push_back(&object);
    for (SceneObject* child : object.children()) collectTree(*child, out);
}

bool hasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

float UiSafeArea::sideMargin(Vec2 canvasSize) {
    bool notched = canvasSize.y > 0 && canvasSize.x / canvasSize.y > 2.0f;
    return notched ? kCutoutMargin : kSideMargin;
}

float Canvas::scale() const {
    return canvasScaleFor(referenceResolution);
}

void Canvas::inspect(FieldVisitor& visitor) const {
    show(visitor, "referenceResolution", referenceResolution);
    show(visitor, "sortingOrder", sortingOrder);
}

// The vertical flip swaps the edges: in a window 720 high at 0.5 pixels per unit, a frame from y
// 100 to 150 spans 645 to 670 on screen.
UiRect::ScreenRect UiRect::screenRect() const {
    Frame frame = frameOf(*this);
    float ppu = frame.pixelsPerUnit;
    float windowHeight = Engine::current().viewportSize().y;
    return {{frame.min.x * ppu, windowHeight - (frame.min.y + frame.size.y) * ppu},
            {(frame.min.x + frame.size.x) * ppu, windowHeight - frame.min.y * ppu}};
}

// Includes the object's own scale, which frameOf folds into childUnit; the vertical scale stands
// for both directions.
float UiRect::pixelScale() const {
    Frame frame = frameOf(*this);
    return frame.pixelsPerUnit * frame.childUnit.y;
}

void UiRect::inspect(FieldVisitor& visitor) const {
    show(visitor, "anchorMin", anchorMin);
    show(visitor, "anchorMax", anchorMax);
    show(visitor, "pivot", pivot);
    show(visitor, "anchoredPosition", anchoredPosition);
    show(visitor, "sizeDelta", sizeDelta);
}

void UiImage::inspect(FieldVisitor& visitor) const {
    show(visitor, "sprite", sprite);
    show(visitor, "color", color);
    show(visitor, "raycastTarget", raycastTarget);
}

void UiButton::inspect(FieldVisitor& visitor) const {
    show(visitor, "interactable", interactable);
    show(visitor, "handler", handlerName_);
}

void UiText::inspect(FieldVisitor& visitor) const {
    // Indexed by the value of Align, so the names must keep the order of that enum.
    static constexpr const char* kAlignNames[] = {"left", "centre", "right"};
    show(visitor, "text", text);
    show(visitor, "fontSize", fontSize);
    show(visitor, "color", color);
    show(visitor, "align", std::string(kAlignNames[static_cast<int>(align)]));
}

// The walk starts at the parent, so a UiMask does not clip its own object. Masks that do not
// overlap give a rectangle with min beyond max, which contains no point.
std::optional<UiRect::ScreenRect> clipOf(const SceneObject& object) {
    std::optional<UiRect::ScreenRect> clip;
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        const UiRect* rect = p->getComponent<UiRect>();
        if (!rect || !p->getComponent<UiMask>()) continue;
        UiRect::ScreenRect window = rect->screenRect();
        clip = clip ? clip->intersect(window) : window;
    }
    return clip;
}

std::vector<SceneObject*> interfaceDrawOrder(const Scene& scene) {
    std::vector<std::pair<const Canvas*, SceneObject*>> roots;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        const Canvas* canvas = object->getComponent<Canvas>();
        // Nested canvases are reached through the outermost one; taking them as roots too would
        // list their objects twice.
        if (canvas && !hasCanvasAbove(*object)) roots.emplace_back(canvas, object.get());
    }
    // The sort must be stable: canvases with equal sortingOrder keep their order in the scene's
    // list.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    std::vector<SceneObject*> order;
    for (const auto& root : roots) collectTree(*root.second, order);
    return order;
}

}  // namespace engine
