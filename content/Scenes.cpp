#include "content/Scenes.h"

#include "content/Menu.h"
#include "content/Room.h"
#include "engine/Engine.h"

namespace game {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kMenuScene, buildMenu);
    engine.registerScene(kSandboxScene, buildRoom);
}

}  // namespace game
