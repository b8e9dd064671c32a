#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

// A private X server for the tests that need a real window; none when Xvfb is missing.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::filesystem::path& folder) {
        if (std::system("command -v Xvfb > /dev/null") != 0) return;
        std::filesystem::path number = folder / "display.txt";
        std::filesystem::path pid = folder / "xvfb.pid";
        // -displayfd picks a free display and writes its number once the server listens.
        std::string start = "Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> '" +
                            number.string() + "' > /dev/null 2>&1 & echo $! > '" + pid.string() +
                            "'";
        if (std::system(start.c_str()) != 0) return;
        std::ifstream(pid) >> pid_;
        // However long a loaded machine takes to start it, for as long as the server lives.
        while (display_.empty() && pid_ > 0 && ::kill(pid_, 0) == 0) {
            std::ifstream in(number);
            std::string line;
            if (std::getline(in, line) && !line.empty()) display_ = ":" + line;
            if (display_.empty()) ::usleep(10000);  // the server's start, not game time
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    const std::string& name() const { return display_; }

  private:
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace platform::testing
