#pragma once

#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace game {

// The start menu's buttons: play loads the sandbox; the mode button ("ModeButton") toggles the
// stored "mode" and shows it with one of its two sprites.
class MenuButton : public engine::Component {
  public:
    std::vector<engine::Sprite> sprites;

    void OnClickMode();
    void OnClickPlay();

    void onCreate() override;
    void inspect(engine::FieldVisitor& v) const override;

  private:
    void showMode(int mode);
};

}  // namespace game
