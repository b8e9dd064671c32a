/*
 * Passes the picture, its colour and its hit-test switch to a visitor.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void UiImage::inspect(FieldVisitor& visitor) const {
    show(visitor, "sprite", sprite);
    show(visitor, "color", color);
    show(visitor, "raycastTarget", raycastTarget);
}

}  // namespace engine
