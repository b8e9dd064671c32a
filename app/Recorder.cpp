/*
 * Turns the engine's input callbacks into lines of a scenario file. The constructor writes the
 * header and hooks the callbacks; after that each event adds its line as it happens, and frame()
 * ends the group with the frame's length. The order of the lines is what ties an event to its
 * frame, so arrived() must come before the frame() it belongs to.
 */
#include "app/Recorder.h"

#include "app/Scenario.h"
#include "engine/scene/Engine.h"

namespace app {
namespace {

const char* kindWord(engine::PointerEvent::Kind kind) {
    switch (kind) {
        case engine::PointerEvent::Kind::Down:
            return "down";
        case engine::PointerEvent::Kind::Move:
            return "move";
        case engine::PointerEvent::Kind::Up:
            return "up";
    }
    // Reached only by a value that no case names.
    return "move";
}

}  // namespace

Recorder::Recorder(const std::string& path, engine::Engine& engine, uint32_t seed, int scene)
    : out_(path, std::ios::binary | std::ios::trunc), engine_(engine) {
    // Flushed at once, so that a place that takes nothing is known before the first frame.
    out_ << "# recorded by winter-sandbox --record; play it with --headless --script\n"
         << "seed " << seed << "\nscene " << scene << "\ndownloads listed\n"
         << std::flush;
    // The callbacks hold `this`, so the recorder must stay at one address while they are set.
    engine_.input().setObserver({.pointer = [this](const engine::PointerEvent& e) { event(e); },
                                 .back = [this] { out_ << "back\n"; },
                                 .wheel = [this](const engine::WheelEvent& e) { wheel(e); },
                                 .pan = [this](const engine::PointerEvent& e) { pan(e); }});
}

Recorder::~Recorder() {
    // Later input would otherwise call into a destroyed recorder. The engine must still be alive
    // here; Game declares it before the recorder, so it is destroyed after it.
    engine_.input().setObserver({});
}

void Recorder::event(const engine::PointerEvent& e) {
    out_ << "touch " << kindWord(e.kind) << ' ' << e.fingerId << ' ' << scenarioNumber(e.position.x)
         << ' ' << scenarioNumber(e.position.y) << '\n';
}

void Recorder::arrived(int download) {
    out_ << "arrive " << download << '\n';
}

void Recorder::wheel(const engine::WheelEvent& e) {
    out_ << "wheel " << scenarioNumber(e.position.x) << ' ' << scenarioNumber(e.position.y) << ' '
         << scenarioNumber(e.notches) << '\n';
}

void Recorder::pan(const engine::PointerEvent& e) {
    out_ << "pan " << kindWord(e.kind) << ' ' << scenarioNumber(e.position.x) << ' '
         << scenarioNumber(e.position.y) << '\n';
}

// Flushed every frame, so that a crash leaves the file that leads up to it.
void Recorder::frame(float seconds) {
    out_ << "frame " << scenarioNumber(seconds) << '\n';
    out_.flush();
}

}  // namespace app
