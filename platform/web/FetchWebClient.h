#pragma once

#include <memory>
#include <string>

#include "engine/services/Services.h"
#include "platform/CurlWebClient.h"

namespace platform {

// Downloads through the browser's fetch, moved along by poll() on the page's thread, with the
// desktop client's address guard, caps and failures as far as a page can tell them apart:
// - Redirects are the browser's to follow, up to its own limit; the address it ends at has to pass
//   the guard too. An answer that is not HTTP fails as a connection.
// - No cookies or other credentials go with a request. A server on another origin must allow the
//   page with CORS, or its downloads fail as connections.
// - Pictures pass the same header check, then the browser decodes and scales them off the page's
//   thread; only the finished pixels cross over.
class FetchWebClient final : public engine::WebClient {
  public:
    explicit FetchWebClient(WebLimits limits = {});
    FetchWebClient(const FetchWebClient&) = delete;
    FetchWebClient& operator=(const FetchWebClient&) = delete;
    // Aborts every download still running.
    ~FetchWebClient() override;

    std::shared_ptr<engine::WebRequest> getText(const std::string& url) override;
    std::shared_ptr<engine::WebRequest> getImage(const std::string& url) override;
    // Finishes what the browser has finished and aborts what nobody holds any more.
    void poll() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
