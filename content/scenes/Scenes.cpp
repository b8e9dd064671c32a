/*
 * Connects each build index with the function that fills its scene. The sandbox is the room plus
 * the promotion, which has its own canvas.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/Menu.h"
#include "content/scenes/Promotion.h"
#include "content/scenes/Room.h"
#include "engine/scene/Engine.h"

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
