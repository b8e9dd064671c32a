// The page's back ends: downloads through the browser's fetch, links in a new tab.
#include "platform/PlatformServices.h"

#include "platform/web/BrowserLinkOpener.h"
#include "platform/web/FetchWebClient.h"

namespace platform {

// The browser paces what it fetches itself; a page is never headless.
std::unique_ptr<engine::WebClient> openPlatformWebClient(bool) {
    return std::make_unique<FetchWebClient>();
}

std::unique_ptr<engine::LinkOpener> openPlatformLinkOpener() {
    return std::make_unique<BrowserLinkOpener>();
}

}  // namespace platform
