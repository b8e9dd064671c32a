#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSafeArea.h"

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

Frame canvasFrame(Vec2 referenceResolution) {
    float scale = Canvas::scaleFor(referenceResolution);
    return {{0, 0}, Engine::current().viewportSize() / scale, {1, 1}, scale};
}

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Frame frameOf(const UiRect& rect);

// The frame that a rectangle on this object lays itself out in: the nearest UiRect or Canvas
// above it. Without a canvas, the window with the default reference resolution.
Frame parentFrame(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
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
    Vec2 pivotAt =
        anchorLow + times(stretch, rect.pivot) + times(rect.anchoredPosition, parent.childUnit);
    Vec2 scale = rect.object().localScale();
    scale = {std::fabs(scale.x), std::fabs(scale.y)};
    Vec2 size = times(stretch + times(rect.sizeDelta, parent.childUnit), scale);
    Frame frame{pivotAt - times(size, rect.pivot), size, times(parent.childUnit, scale),
                parent.pixelsPerUnit};
    if (rect.object().getComponent<UiSafeArea>()) {
        float side = UiSafeArea::sideMargin(parent.size) * parent.childUnit.x;
        frame.min.x += side;
        frame.size.x = std::max(0.0f, frame.size.x - 2 * side);
    }
    return frame;
}

}  // namespace

UiRect::ScreenRect UiRect::screenRect() const {
    Frame frame = frameOf(*this);
    float ppu = frame.pixelsPerUnit;
    float windowHeight = Engine::current().viewportSize().y;
    return {{frame.min.x * ppu, windowHeight - (frame.min.y + frame.size.y) * ppu},
            {(frame.min.x + frame.size.x) * ppu, windowHeight - frame.min.y * ppu}};
}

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

}  // namespace engine
