#pragma once

#include <string>

#include "engine/services/Services.h"

namespace platform {

// Opens addresses that pass the guard in a new tab of the page's browser, which gets no hold on
// the game's page (noopener). Browsers open tabs only shortly after a tap, which is when the game
// opens links.
class BrowserLinkOpener final : public engine::LinkOpener {
  public:
    bool open(const std::string& url) override;
};

}  // namespace platform
