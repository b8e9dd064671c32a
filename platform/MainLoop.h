#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Calls `frame` once a display frame until it returns false. The desktop loops here; a page runs
// it from the browser's animation frames instead and never comes back (the page lives on after
// main), so whatever `frame` needs must outlive the caller's stack.
void runMainLoop(const std::function<bool()>& frame);

// Sleeps off what is left of a frame of `seconds` that began at `start` (SDL's performance
// counter). Vsync paces the frames where the display has it; elsewhere this does. A page's frames
// come paced by the browser, so there it returns at once.
void waitForFrameEnd(uint64_t start, double seconds);

}  // namespace platform
