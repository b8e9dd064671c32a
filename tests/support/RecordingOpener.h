#pragma once

#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace platform::testing {

// Remembers what reached it instead of starting a browser.
class RecordingOpener : public engine::LinkOpener {
  public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    bool open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

  private:
    std::vector<std::string>& opened_;
};

}  // namespace platform::testing
