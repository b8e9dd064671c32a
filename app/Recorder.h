#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {
class Engine;
struct PointerEvent;
struct WheelEvent;
}  // namespace engine

namespace app {

// Writes what a player does as a scenario: the seed and start scene, then every pointer event
// (touches, the wheel, the pan button) and Back at the frame it came in, every download at the
// frame it arrived and every frame's length, so that a headless playback runs the same frames with
// the same touches and downloads and reaches the same state.
class Recorder {
  public:
    Recorder(const std::string& path, engine::Engine& engine, uint32_t seed, int scene);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // Call before the frame runs, after the frame's events were pushed and its downloads arrived.
    void frame(float seconds);
    // The download with this number arrived in the frame about to run.
    void arrived(int download);
    // False once a line could not be written.
    bool good() const { return static_cast<bool>(out_); }

  private:
    void event(const engine::PointerEvent& event);
    void wheel(const engine::WheelEvent& event);
    void pan(const engine::PointerEvent& event);

    std::ofstream out_;
    engine::Engine& engine_;
};

}  // namespace app
