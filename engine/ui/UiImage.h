#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A picture on the interface, filling its UiRect; the object's rotation turns it about the
// rectangle's centre.
class UiImage : public Component {
  public:
    Sprite sprite;
    Color color;
    // Pointer hits need a visible image; a purely decorative one can opt out.
    bool raycastTarget = true;

    void inspect(FieldVisitor& visitor) const override;
};

}  // namespace engine
