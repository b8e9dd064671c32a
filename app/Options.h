#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/Services.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<uint32_t> seed;
    std::optional<int> scene;  // none: the game's start scene
    std::string settingsDir;   // empty: the per-user folder
    std::string assets;        // the folder holding assets/; empty: beside the program
    std::string script;
    // Pixels of the off-screen picture when headless; 720p keeps software drawing quick.
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string record;  // --record FILE: the play is written there as a scenario
    bool soak = false;   // --soak: random play from the seed, with checks after each delete-all
    std::optional<double> minutes;  // game minutes of --soak; none: a short soak
    // The platform to pose as; none: the one the game was built for.
    std::optional<engine::PlatformKind> platform;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};

// Takes "--name value" and "--name=value" alike.
ParsedOptions parseOptions(int argc, const char* const* argv);
std::string usage(const std::string& program);

}  // namespace app
