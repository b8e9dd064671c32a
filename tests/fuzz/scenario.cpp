// Scenario files come from players' bug reports and recordings: any bytes must parse to
// commands or to one "FILE:LINE: reason", never crash, hang or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    app::ParsedScenario parsed = app::parseScenario(text, "fuzz.txt");
    if (!parsed.error.empty()) {
        if (!parsed.error.starts_with("fuzz.txt:")) std::abort();
        return 0;
    }
    for (const app::ScenarioCommand& command : parsed.scenario.commands) {
        // Numbers that reached a command are within the ranges the runner relies on.
        bool sane = command.line >= 1 && command.frames >= 0 && command.seconds >= 0 &&
                    command.seconds <= 3600 && command.event.fingerId >= 0;
        if (!sane) std::abort();
    }
    return 0;
}
