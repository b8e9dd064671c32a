/*
 * Registers the menu and sandbox builders under their build indices; the sandbox builds its room
 * first, then the promotion in the same scene.
 */
#include "content/Scenes.h"

#include "content/Menu.h"
#include "content/Promotion.h"
#include "content/Room.h"
#include "engine/Engine.h"

namespace game {
namespace {

void buildSandbox(engine::Scene& scene) {
    buildRoom(scene);
    buildPromotion(scene);
}

}  // namespace

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kMenuScene, buildMenu);
    engine.registerScene(kSandboxScene, buildSandbox);
}

}  // namespace game
