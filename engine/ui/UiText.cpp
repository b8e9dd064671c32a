/*
 * Reports the text's content and style to a visitor, with the alignment as a word.
 */
#include "engine/ui/UiText.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void UiText::inspect(FieldVisitor& visitor) const {
    // Indexed by the value of Align, so both must keep the same order.
    static constexpr const char* kAlignNames[] = {"left", "centre", "right"};
    show(visitor, "text", text);
    show(visitor, "fontSize", fontSize);
    show(visitor, "color", color);
    show(visitor, "align", std::string(kAlignNames[static_cast<int>(align)]));
}

}  // namespace engine
