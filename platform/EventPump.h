#pragma once

#include <cstdint>
#include <map>

namespace engine {
class Input;
}

namespace platform {

class Video;

// What the program itself has to act on this frame.
struct FrameEvents {
    bool quit = false;            // the window was closed (or Ctrl+C)
    bool overlayToggled = false;  // F3
    bool back = false;            // Back on Android, Escape on the desktop
};

// Turns SDL's events into the engine's pointer events, in drawable pixels. The left mouse
// button is touch 0 and mouse motion without it is hover; the middle and right buttons are the
// pan pointer and the wheel turns in notches; real touches take the lowest free finger numbers,
// so the first finger down is touch 0 as well. Back (or Escape) reaches the
// engine's input as its back request.
class EventPump {
  public:
    EventPump();
    FrameEvents poll(engine::Input& input, const Video& video);

  private:
    // The finger number of an SDL finger, taking a free one when `claim` is set; -1 if none.
    int fingerFor(int64_t sdlFinger, bool claim);

    std::map<int64_t, int> fingers_;
};

}  // namespace platform
