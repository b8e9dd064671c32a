#pragma once

#include <memory>

#include "engine/services/Services.h"

namespace platform {

// This build's downloads: libcurl's on the desktop, the browser's fetch in the page. Headless
// runs, whose frames nobody sees, take them without the window's speed limits.
std::unique_ptr<engine::WebClient> openPlatformWebClient(bool headless);

// This build's link opener: the system's on the desktop, a new tab in the page.
std::unique_ptr<engine::LinkOpener> openPlatformLinkOpener();

}  // namespace platform
