/*
 * Chooses the side margin from the canvas's proportions alone.
 */
#include "engine/ui/UiSafeArea.h"

namespace engine {

float UiSafeArea::sideMargin(Vec2 canvasSize) {
    // The height is tested first, so a flat canvas never divides by zero; exactly 2:1 still gets
    // the narrow margin.
    bool notched = canvasSize.y > 0 && canvasSize.x / canvasSize.y > 2.0f;
    return notched ? kCutoutMargin : kSideMargin;
}

}  // namespace engine
