/*
 * Works out how many pixels one interface unit takes, reading the viewport at each call so that a
 * resized window takes effect at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

float Canvas::scaleFor(Vec2 referenceResolution) {
    Vec2 window = Engine::current().viewportSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // The smaller ratio lets both sides fit: a 960 x 1080 window over 1920 x 1080 gives min(0.5,
    // 1) = 0.5.
    return std::min(window.x / referenceResolution.x, window.y / referenceResolution.y);
}

float Canvas::scale() const {
    return scaleFor(referenceResolution);
}

void Canvas::inspect(FieldVisitor& visitor) const {
    show(visitor, "referenceResolution", referenceResolution);
    show(visitor, "sortingOrder", sortingOrder);
}

}  // namespace engine
