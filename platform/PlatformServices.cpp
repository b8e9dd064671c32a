/*
 * Builds the desktop's web client and link opener, with download limits set by headless.
 */
#include "platform/PlatformServices.h"

#include <limits>

#include "platform/CurlWebClient.h"
#include "platform/UrlOpener.h"

namespace platform {

std::unique_ptr<engine::WebClient> openPlatformWebClient(bool headless) {
    WebLimits limits;
    if (headless) {
        // Zero lifts the rate limit; the cap per poll is lifted by the largest size_t.
        limits.maxBytesPerSecond = 0;
        limits.maxBytesPerPoll = std::numeric_limits<size_t>::max();
    }
    return openCurlWebClient(limits);
}

std::unique_ptr<engine::LinkOpener> openPlatformLinkOpener() {
    return makePlatformUrlOpener();
}

}  // namespace platform
