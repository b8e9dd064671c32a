#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/services/Services.h"
#include "platform/ImageHeader.h"

namespace platform {

// What one download may take. The defaults suit the promotion text and its picture on a phone
// connection; tests shorten the timeouts.
struct WebLimits {
    size_t maxTextBytes = 64 * 1024;
    size_t maxImageBytes = 8 * 1024 * 1024;
    int maxImageSide = kMaxImageSide;
    // Pictures are scaled down to this many pixels a side at most: the promotion shows its
    // picture about 300 interface units wide, so this is sharp up to a 4K screen, and the
    // texture is made without a long frame.
    int shownImageSide = 640;
    // A picture still decoding after this long is given up: no picture is worth a core for
    // minutes, nor a wait when the game closes.
    std::chrono::milliseconds decodeBudget{2'000};
    long maxRedirects = 3;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds transferTimeout{30'000};
    // Faster transfers are held back to this: the game's thread receives every byte, and a
    // picture arriving over a fast link would otherwise cost frames their smoothness.
    long maxBytesPerSecond = 4 * 1024 * 1024;
    // And no more than this is taken in at one poll: under that speed limit curl lets the bytes
    // pile up for a fifth of a second and then reads them all in one long frame.
    size_t maxBytesPerPoll = 64 * 1024;
    // A transfer slower than this many bytes a second for lowSpeedTime is given up.
    long lowSpeedBytesPerSecond = 16;
    std::chrono::seconds lowSpeedTime{10};
};

// Downloads over http and https with libcurl's multi interface, advanced by poll() on the game's
// thread. Redirects are followed only to addresses that pass the guard the first one passed.
// Pictures are decoded on a worker thread and arrive with a later poll(). Every failure ends the
// request with an error.
class CurlWebClient final : public engine::WebClient {
  public:
    explicit CurlWebClient(WebLimits limits = {});
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;
    ~CurlWebClient() override;

    std::shared_ptr<engine::WebRequest> getText(const std::string& url) override;
    std::shared_ptr<engine::WebRequest> getImage(const std::string& url) override;
    // Sends and receives what is ready, finishes completed requests (pictures once decoded) and
    // cancels the ones that nobody holds any more. Never blocks.
    void poll() override;

    // Blocks until the request, one of this client's, is done: polls, and waits for the network,
    // the certificate store or the decoding worker in between.
    void finish(const engine::WebRequest& request) override;

    // Blocks until some transfer has work or the time is up: for a loop without frames.
    void waitForActivity(std::chrono::milliseconds timeout);
    // Downloads in flight and pictures being decoded.
    size_t activeTransfers() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The game's curl web client, with SIGPIPE ignored for its sake. Once, at start-up.
std::unique_ptr<CurlWebClient> openCurlWebClient(WebLimits limits = {});

}  // namespace platform
