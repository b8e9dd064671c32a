#pragma once

namespace platform {

// SDL with its image and font libraries, from construction to destruction. Video and audio
// start later, only where needed, so that headless runs never touch a display or sound device.
class SdlLibraries {
  public:
    SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();
};

}  // namespace platform
