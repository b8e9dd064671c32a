/*
 * Reports a line's fields to a visitor, with the points flattened into one list: (1, 2) and (3, 4)
 * go out as 1, 2, 3, 4.
 */
#include "engine/graphics/LineStrip.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void LineStrip::inspect(FieldVisitor& visitor) const {
    std::vector<double> coordinates;
    for (Vec2 p : points) coordinates.insert(coordinates.end(), {p.x, p.y});
    visitor.numbers("points", coordinates);
    show(visitor, "startWidth", startWidth);
    show(visitor, "endWidth", endWidth);
    show(visitor, "startColor", startColor);
    show(visitor, "endColor", endColor);
    show(visitor, "material", material);
    show(visitor, "sortingLayer", sortingLayer);
    show(visitor, "sortingOrder", sortingOrder);
}

}  // namespace engine
