// Every download and every opened link passes the address guard, and its addresses come from a
// server's promotion text: what the guard lets through must be, to curl's own reading, an http
// or https address with a host and no user name or password; what it refuses must never reach
// the opener.
#include <curl/curl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Services.h"
#include "engine/services/UrlPolicy.h"
#include "tests/support/RecordingOpener.h"

namespace {

void failUnless(bool good) {
    if (!good) std::abort();
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

// The part as curl reads it; false when the address has none.
bool part(CURLU* url, CURLUPart which, std::string& value) {
    CurlText got;
    if (curl_url_get(url, which, &got.text, 0) != CURLUE_OK) return false;
    value = got.text;
    return true;
}

bool readsAsAWebAddress(const std::string& address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return false;
    std::string scheme, host, ignored;
    return part(url.get(), CURLUPART_SCHEME, scheme) && (scheme == "http" || scheme == "https") &&
           part(url.get(), CURLUPART_HOST, host) && !host.empty() &&
           !part(url.get(), CURLUPART_USER, ignored) &&
           !part(url.get(), CURLUPART_PASSWORD, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    const bool allowed = engine::isAllowedWebAddress(address);
    if (allowed) failUnless(readsAsAWebAddress(address));

    std::vector<std::string> opened;
    engine::services().installLinkOpener(
        std::make_unique<platform::testing::RecordingOpener>(opened));
    const bool open = engine::services().openUrl(address);
    engine::services().installLinkOpener(nullptr);
    failUnless(open == allowed);
    failUnless(allowed ? opened == std::vector<std::string>{address} : opened.empty());
    return 0;
}
