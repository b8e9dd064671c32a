#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace platform {

// Opens addresses in the desktop's browser by starting the opener program (xdg-open; open on
// macOS) with the address as its only argument: no shell ever reads the address. The program is
// never waited for; the ones that have ended are collected on later calls.
class SystemUrlOpener final : public engine::LinkOpener {
  public:
    explicit SystemUrlOpener(std::string program = defaultProgram());
    bool open(const std::string& url) override;
    void poll() override;
    size_t runningChildren() const { return children_.size(); }

    static std::string defaultProgram();

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

// Opens addresses through SDL, which hands them to the phone's browser or store app.
class SdlUrlOpener final : public engine::LinkOpener {
  public:
    bool open(const std::string& url) override;
};

// The opener for the platform this build runs on: SDL's on phones, the program elsewhere.
std::unique_ptr<engine::LinkOpener> makePlatformUrlOpener();

}  // namespace platform
