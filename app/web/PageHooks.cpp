// What the page's script may ask of the running game: its state, as `dump` writes it on the
// desktop, and where a named object is on screen. Tests and the benchmark drive the page with
// real touches through these.
#include <emscripten.h>

#include <string>

#include "app/Scenario.h"
#include "app/StateDump.h"
#include "engine/scene/Engine.h"

namespace {

// The answer stays valid until the next call.
const char* answer(std::string text) {
    static std::string held;
    held = std::move(text);
    return held.c_str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* dumpState() {
    return answer(app::dumpState(engine::Engine::current()).dump(2));
}

// "X Y" in drawable pixels, the point a scenario's @NAME names; empty when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* locate(const char* name) {
    std::string reason;
    auto point = app::screenPointOf(engine::Engine::current().scene(), {{}, name}, reason);
    if (!point) return answer("");
    return answer(std::to_string(point->x) + " " + std::to_string(point->y));
}
