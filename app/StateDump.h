#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
class Component;
}  // namespace engine

namespace app {

// The whole state of the running game as JSON: frame count, time, time scale, physics step,
// whether the world is paused or a replay plays (the replay's position is on the camera's
// InstantReplay), the main camera, and every object with its transform, sprite and components (each
// with the fields its inspect() lists). Only the game's own state goes in, so two runs with the
// same seed and scenario dump the same bytes.
nlohmann::ordered_json dumpState(engine::Engine& engine);
bool writeDump(engine::Engine& engine, const std::string& path);

// "SpriteRenderer" for engine::SpriteRenderer: the class name without its namespaces.
std::string className(const engine::Component& component);

}  // namespace app
