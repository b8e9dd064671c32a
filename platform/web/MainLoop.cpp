// The page's main loop: the browser's animation frames run the game's frames, and worker jobs get
// what is left of a short slice after each (the page has no threads: see WorkerThread.cpp here).
#include "platform/MainLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/web/WorkerSlices.h"

namespace platform {
namespace {

// After a frame, worker jobs start while the frame and they together have taken less than this.
constexpr double kSliceMilliseconds = 4;

// The page keeps the frame times for its benchmark, keeps the browser's Back for the game and
// leaves when the game ends (page.js).
EM_JS(void, reportFrame, (double milliseconds, bool goesOn),
      { Module.onGameFrame(milliseconds, goesOn); });

std::function<bool()>& pageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void runPageFrame() {
    double start = emscripten_get_now();
    bool goesOn = pageFrame()();
    runWorkerJobs(start + kSliceMilliseconds);
    double milliseconds = emscripten_get_now() - start;
    if (!goesOn) emscripten_cancel_main_loop();
    reportFrame(milliseconds, goesOn);
}

}  // namespace

void runMainLoop(const std::function<bool()>& frame) {
    pageFrame() = frame;
    // 0: at the browser's animation frames, which follow the display. True: main's stack is left
    // as it stands, so what it holds lives on.
    emscripten_set_main_loop(runPageFrame, 0, true);
}

void waitForFrameEnd(uint64_t, double) {}

}  // namespace platform

// The browser's Back (the back gesture, the back button) reaches the game as Android's Back key.
extern "C" EMSCRIPTEN_KEEPALIVE void pressBack() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
}
