#pragma once

#include "engine/scene/Component.h"

namespace game {

// Back on Android, Escape on the desktop: an open item overlay closes, else the room gives way
// to the start menu. (Back in the menu leaves the game, which the program itself does.)
class backToMenu : public engine::Component {
  public:
    void onFrame() override;
};

}  // namespace game
