/*
 * Scrolls a list by writing its anchored position on one axis. Drags arrive in pixels and become
 * interface units, and every change of offset goes through scrollTo, which clamps it to a range
 * measured afresh from the two screen rectangles.
 */
#include "engine/ui/UiScroll.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

float along(UiScroll::Axis axis, Vec2 v) {
    return axis == UiScroll::Axis::Horizontal ? v.x : v.y;
}

}  // namespace

float UiScroll::pixelsPerUnit() const {
    const UiRect* window = object().getComponent<UiRect>();
    return window ? window->pixelScale() : 1.0f;
}

float UiScroll::range() const {
    const UiRect* window = object().getComponent<UiRect>();
    const UiRect* list = content.get();
    float unit = pixelsPerUnit();
    if (!window || !list || unit <= 0) return 0;
    UiRect::ScreenRect inner = list->screenRect();
    UiRect::ScreenRect outer = window->screenRect();
    float overhang = along(axis, inner.max - inner.min) - along(axis, outer.max - outer.min);
    // At 2 pixels per unit, a 900 pixel row in a 600 pixel window overhangs by 300 pixels and can
    // scroll 150 units.
    return std::max(0.0f, overhang / unit);
}

void UiScroll::scrollTo(float offset) {
    // Without content the range is 0, so the offset returns to 0 as well.
    offset_ = std::clamp(offset, 0.0f, range());
    UiRect* list = content.get();
    if (!list) return;
    // Further along is left on screen for a row and up for a column.
    if (axis == Axis::Horizontal)
        list->anchoredPosition.x = -offset_;
    else
        list->anchoredPosition.y = offset_;
}

void UiScroll::scrollBy(Vec2 pixels) {
    float unit = pixelsPerUnit();
    // Subtracting makes the content follow the finger: 20 pixels to the left at 2 pixels per unit
    // adds 10 to a row's offset.
    if (unit > 0) scrollTo(offset_ - along(axis, pixels) / unit);
}

void UiScroll::inspect(FieldVisitor& visitor) const {
    show(visitor, "axis", std::string(axis == Axis::Horizontal ? "horizontal" : "vertical"));
    show(visitor, "content", content);
    show(visitor, "offset", offset_);
}

}  // namespace engine
