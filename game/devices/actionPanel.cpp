/*
 * Every frame repacks the active buttons into consecutive slots, so the gap left by a hidden one
 * closes by itself.
 */
#include "game/devices/actionPanel.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiRect.h"

namespace game {

engine::Vec2 actionPanel::slot(int index) const {
    // With perRow 4, index 5 gives row 1 and along 1: one pitch left of firstSlot and one down.
    // perRow must not be zero.
    float row = static_cast<float>(index / perRow);
    float along = static_cast<float>(index % perRow);
    return firstSlot + engine::Vec2{-along * pitch, -row * pitch};
}

void actionPanel::onFrame() {
    int next = 0;
    for (const ObjectRef& ref : buttons) {
        engine::SceneObject* button = ref.get();
        if (!button || !button->activeSelf()) continue;
        if (auto* rect = button->getComponent<engine::UiRect>())
            rect->anchoredPosition = slot(next);
        ++next;
    }
}

void actionPanel::inspect(engine::FieldVisitor& v) const {
    using engine::show;
    show(v, "buttons", buttons);
    show(v, "firstSlot", firstSlot);
    show(v, "pitch", pitch);
    show(v, "perRow", perRow);
}

}  // namespace game
