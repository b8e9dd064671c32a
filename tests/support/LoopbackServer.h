#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/CurlWebClient.h"

namespace platform::testing {

// What the server sends for one path: the raw bytes of the answer, status line and headers
// included, so a test can also send broken answers. With stall set, it keeps the connection open
// afterwards, sending nothing more, until the client gives up.
struct LoopbackReply {
    std::string bytes;
    bool stall = false;
};

// A well-formed answer with its Content-Length; the connection closes after it.
LoopbackReply httpReply(int status, const std::string& body, const std::string& headers = "");
// A 302 to the given address.
LoopbackReply redirectReply(const std::string& location);

// Timeouts that end a test's stalled request soon, yet let a loaded machine connect and take in
// every test body.
WebLimits testLimits();

// An HTTP server on 127.0.0.1 at a free port, answering one connection at a time on its own
// thread. Unknown paths get a 404.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::map<std::string, LoopbackReply> routes);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;

  private:
    void run();
    void serve(int client);
    // Waits for the client's socket to have something; false when the server is stopping.
    bool waitReadable(int client) const;

    std::map<std::string, LoopbackReply> routes_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, so nothing else takes it, but not
// listening.
class LoopbackClosedPort {
  public:
    LoopbackClosedPort();
    LoopbackClosedPort(const LoopbackClosedPort&) = delete;
    LoopbackClosedPort& operator=(const LoopbackClosedPort&) = delete;
    ~LoopbackClosedPort();
    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = 0;
};

// The curl client with a few addresses led to the loopback server instead, as a hosts file would:
// each address that starts with one of the prefixes has that prefix replaced. Lets the game's
// fixed https addresses reach the test server.
class LoopbackWebClient final : public engine::WebClient {
  public:
    using Rewrites = std::vector<std::pair<std::string, std::string>>;
    LoopbackWebClient(Rewrites rewrites, WebLimits limits);

    std::shared_ptr<engine::WebRequest> getText(const std::string& url) override;
    std::shared_ptr<engine::WebRequest> getImage(const std::string& url) override;
    void poll() override { curl_.poll(); }
    void finish(const engine::WebRequest& request) override { curl_.finish(request); }
    CurlWebClient& curl() { return curl_; }

  private:
    std::string rewrite(const std::string& url) const;

    Rewrites rewrites_;
    CurlWebClient curl_;
};

}  // namespace platform::testing
