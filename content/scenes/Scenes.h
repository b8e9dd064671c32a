#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// Build indices: the start menu and the sandbox room.
constexpr int kMenuScene = 0;
constexpr int kSandboxScene = 1;
// The scene the program opens when no --scene is given.
constexpr int kStartScene = kMenuScene;

// Every scene of the game under its build index.
void registerScenes(engine::Engine& engine);

}  // namespace game
