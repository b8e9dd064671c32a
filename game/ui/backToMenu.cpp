#include "game/ui/backToMenu.h"

#include "engine/Engine.h"

namespace game {
namespace {

constexpr int kMenuScene = 0;

}  // namespace

void backToMenu::onFrame() {
    if (engine::input().backPressedThisFrame()) engine::current().loadScene(kMenuScene);
}

}  // namespace game
