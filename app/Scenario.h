#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// Scenario frames are headless frames: exactly this long.
constexpr float kScenarioFrameSeconds = 1.0f / 60.0f;
// Coordinates of a scenario, world units or screen pixels, lie within this either side of 0:
// far beyond any room or screen, and far inside what a float holds, so nothing made from them
// overflows.
constexpr float kLargestCoordinate = 100000;
bool isScenarioCoordinate(engine::Vec2 point);

// A point of a scenario: a world point "X Y", or "@NAME", the on-screen centre of the first
// active object with that name (for an interface control, the centre of its rectangle).
struct ScenarioPoint {
    engine::Vec2 world;
    std::string name;  // set for @NAME
};

struct ScenarioCommand {
    enum class Kind {
        Wait,
        Frames,
        Frame,
        Down,
        Move,
        Up,
        Drag,
        Touch,
        Wheel,
        Pan,
        Pinch,
        Back,
        Press,
        Arrive,
        Screenshot,
        Dump,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int frames = 0;              // wait, frames, drag, pinch
    int download = 0;            // arrive
    float seconds = 0;           // frame
    ScenarioPoint point;         // down, move, drag
    engine::PointerEvent event;  // touch, pan, at screen pixels
    engine::WheelEvent wheel;    // wheel, at screen pixels
    engine::Vec2 apart;          // pinch: the fingers' distance in pixels, first and last
    std::string text;            // press NAME, screenshot FILE, dump FILE
};

struct Scenario {
    std::string file;
    // From the `seed N`, `scene N` and `downloads listed` lines, which come before every other
    // command.
    std::optional<uint32_t> seed;
    std::optional<int> scene;
    bool downloadsListed = false;  // downloads arrive only at `arrive` lines, as recorded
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

// Where the point is on screen now, in drawable pixels, or why it has none.
std::optional<engine::Vec2> screenPointOf(engine::Scene& scene, const ScenarioPoint& point,
                                          std::string& reason);

// What a scenario drives: the real program, or a bare engine in tests.
class ScenarioHost {
  public:
    virtual ~ScenarioHost() = default;
    virtual engine::Engine& engine() = 0;
    // One frame of the given length (headless; a window keeps its real frame time); false once
    // the program has to stop.
    virtual bool frame(float seconds) = 0;
    virtual bool screenshot(const std::string& path) = 0;
    // Lets the download with this number (counted from 1 in the order the game asked for them)
    // arrive at the next frame, waiting for it then if need be. Hosts without downloads ignore it.
    virtual void arriveAtNextFrame(int download) { (void)download; }
};

// Carries out commands one at a time against the host, keeping touch 0 between them.
class ScenarioRunner {
  public:
    ScenarioRunner(std::string file, ScenarioHost& host) : file_(std::move(file)), host_(host) {}
    // "FILE:LINE: reason" when the command could not be carried out; else the empty string.
    std::string execute(const ScenarioCommand& command);
    // The player closed the window: the run ends, and that is no failure.
    bool closed() const { return closed_; }

  private:
    std::string carryOut(const ScenarioCommand& command);
    void runFrames(int count, float seconds = kScenarioFrameSeconds);
    std::optional<engine::Vec2> screenPoint(const ScenarioPoint& point, std::string& reason);
    std::string touch(const ScenarioPoint& point, engine::PointerEvent::Kind kind);
    std::string release();
    std::string drag(const ScenarioPoint& point, int frames);
    std::string pinch(engine::Vec2 apart, int frames);
    std::string press(const std::string& name);
    void send(const engine::PointerEvent& event);

    std::string file_;
    ScenarioHost& host_;
    engine::Vec2 at_;
    bool touching_ = false;
    bool closed_ = false;
};

// Plays the scenario to its end or its quit. Returns "FILE:LINE: reason" when a command could
// not be carried out, which stops the run; else the empty string.
std::string runScenario(const Scenario& scenario, ScenarioHost& host);

// A number as scenario text that reads back as the same float.
std::string scenarioNumber(float value);

}  // namespace app
