/*
 * Runs frames back to back and sleeps off their spare time.
 */
#include "platform/MainLoop.h"

#include <SDL.h>

namespace platform {

void runMainLoop(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

void waitForFrameEnd(uint64_t start, double seconds) {
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    double left = seconds - elapsed;
    // Truncated to whole milliseconds: 6.9 ms left asks for 6, and an overrun frame skips the
    // sleep.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

}  // namespace platform
