#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds scene 0, the start menu: the title, the play button and the mode button.
void buildMenu(engine::Scene& scene);

}  // namespace game
