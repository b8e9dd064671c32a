#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The children of this rectangle are seen and hit only inside it: the window of a scrolling list.
class UiMask : public Component {};

}  // namespace engine
