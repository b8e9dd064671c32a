#include "platform/PlatformServices.h"

#include "platform/CurlWebClient.h"
#include "platform/UrlOpener.h"

namespace platform {

void installPlatformServices(bool opensLinks) {
    installCurlServices();
    if (opensLinks) engine::services().installLinkOpener(makePlatformUrlOpener());
}

}  // namespace platform
