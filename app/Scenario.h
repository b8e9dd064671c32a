#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

// Scenario frames are headless frames: exactly this long.
constexpr float kScenarioFrameSeconds = 1.0f / 60.0f;

// A point of a scenario: a world point "X Y", or "@NAME", the on-screen centre of the first
// active object with that name (for an interface control, the centre of its rectangle).
struct ScenarioPoint {
    engine::Vec2 world;
    std::string name;  // set for @NAME
};

struct ScenarioCommand {
    enum class Kind { Wait, Frames, Down, Move, Up, Drag, Press, Screenshot, Dump, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    int frames = 0;       // wait, frames, drag
    ScenarioPoint point;  // down, move, drag
    std::string text;     // press NAME, screenshot FILE, dump FILE
};

struct Scenario {
    std::string file;
    std::vector<ScenarioCommand> commands;
};

struct ParsedScenario {
    Scenario scenario;
    std::string error;  // "FILE:LINE: reason", empty when every line was good
};

// A scenario is typed or recorded; a file larger than this is a mistake, refused before reading.
constexpr size_t kLargestScenarioBytes = 1024 * 1024;

ParsedScenario parseScenario(std::string_view text, const std::string& fileName);
// Refuses folders, devices, pipes and files over kLargestScenarioBytes with "FILE: reason".
ParsedScenario loadScenario(const std::string& path);

// What a scenario drives: the real program, or a bare engine in tests.
class ScenarioHost {
  public:
    virtual ~ScenarioHost() = default;
    virtual engine::Engine& engine() = 0;
    // One frame of kScenarioFrameSeconds; false once the program has to stop.
    virtual bool frame() = 0;
    virtual bool screenshot(const std::string& path) = 0;
};

// Plays the scenario to its end or its quit. Returns "FILE:LINE: reason" when a command could
// not be carried out, which stops the run; else the empty string.
std::string runScenario(const Scenario& scenario, ScenarioHost& host);

}  // namespace app
