/*
 * Checks a web address against the guard, then asks the browser to open it; true says the browser
 * was asked, not more.
 */
#include "platform/web/BrowserLinkOpener.h"

#include <emscripten.h>

#include "engine/services/UrlPolicy.h"

namespace platform {
namespace {

EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

}  // namespace

bool BrowserLinkOpener::open(const std::string& url) {
    if (!engine::isAllowedWebAddress(url)) return false;
    openInNewTab(url.c_str());
    return true;
}

}  // namespace platform
