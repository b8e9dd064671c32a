// The page's back ends: downloads through the browser's fetch, links in a new tab.
#include "platform/PlatformServices.h"

#include <memory>

#include "engine/services/Services.h"
#include "platform/web/BrowserLinkOpener.h"
#include "platform/web/FetchWebClient.h"

namespace platform {

void installPlatformServices(bool opensLinks) {
    engine::services().installWebClient(std::make_unique<FetchWebClient>());
    if (opensLinks) engine::services().installLinkOpener(std::make_unique<BrowserLinkOpener>());
}

}  // namespace platform
