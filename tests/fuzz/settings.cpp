// The settings file may be damaged in any way: the real store, on a real file, reads it as values
// or as nothing, and whatever it then writes reads back as the same values, with no temp file
// left beside it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/services/Settings.h"

namespace {

namespace fs = std::filesystem;
using Values = engine::SettingsStore::Values;

const fs::path& folder() {
    static const fs::path path =
        fs::temp_directory_path() / ("fuzz-settings-" + std::to_string(::getpid()));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { fs::remove_all(folder()); });
    return 0;
}

namespace {

void failUnless(bool good) {
    if (!good) std::abort();
}

// What the store holds of the given values.
bool holds(const engine::SettingsStore& store, const Values& values) {
    for (const auto& [key, value] : values) {
        if (!store.hasKey(key) || store.getInt(key, 0) != value) return false;
    }
    return true;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fs::remove_all(folder());
    fs::create_directories(folder());
    const fs::path file = folder() / engine::SettingsStore::kFileName;
    std::ofstream(file, std::ios::binary) << text;

    Values values = engine::SettingsStore::parseText(text);
    engine::SettingsStore store(file);
    failUnless(holds(store, values) && store.hasKey("bg") == values.contains("bg"));

    // One more value, as a press of the background control stores it.
    values.insert_or_assign("bg", static_cast<int>(size % 3) + 1);
    store.setInt("bg", values["bg"]);
    failUnless(!store.lastWriteFailed());
    failUnless(readAll(file) == engine::SettingsStore::formatText(values));
    failUnless(holds(engine::SettingsStore(file), values));
    failUnless(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()) == 1);
    return 0;
}
