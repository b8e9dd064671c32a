#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Text on the interface, in DejaVu Sans.
class UiText : public Component {
  public:
    enum class Align { Left, Centre, Right };
    std::string text;
    float fontSize = 36;  // interface units
    Color color;
    Align align = Align::Centre;

    void inspect(FieldVisitor& visitor) const override;
};

}  // namespace engine
