/*
 * Reports the button's two switches and its handler's display name to a visitor; the callbacks are
 * left out.
 */
#include "engine/ui/UiButton.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void UiButton::inspect(FieldVisitor& visitor) const {
    show(visitor, "interactable", interactable);
    show(visitor, "givesWayToBodies", givesWayToBodies);
    show(visitor, "handler", handlerName_);
}

}  // namespace engine
