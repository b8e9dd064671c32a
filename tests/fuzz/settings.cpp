// The settings file may be damaged in any way: it reads as values or as nothing, and whatever
// reads as values is written back to a text that reads as the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SettingsStore::Values values = engine::SettingsStore::parseText(text);
    const std::string written = engine::SettingsStore::formatText(values);
    if (engine::SettingsStore::parseText(written) != values) std::abort();
    return 0;
}
